/*
 * Tests ProgramRunner, which starts a program and waits for it to end, up to a time limit. Each
 * test writes small shell scripts into a temporary folder shared by the whole class and runs them
 * through a runner that init resets before every test. Because of that reset, a limit set by one
 * test does not carry into the next. The cases cover a missing or non-executable program, a normal
 * end, reaching the limit, and events that must still be processed during the wait.
 */
#include "foundation/ProgramRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace std::chrono_literals;

class TestStartProgram : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingProgramReturnsAtOnce();
    void notExecutableIsNotStarted();
    void waitsForTheEnd();
    void returnsAtTheLimitAndLeavesItRunning();
    void keepsProcessingEventsWhileWaiting();

private:
    QString script(const QString &name, const QByteArray &body);
    QTemporaryDir m_dir;
    ProgramRunner m_runner;
};

void TestStartProgram::init()
{
    m_runner = ProgramRunner();
}

void TestStartProgram::cleanup()
{
}

// The script gets a /bin/sh line and only the owner's read, write and execute bits, so it can run
// as a program on its own; an empty path comes back if the file cannot be created.
QString TestStartProgram::script(const QString &name, const QByteArray &body)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestStartProgram::missingProgramReturnsAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_runner.run(m_dir.filePath(QStringLiteral("nothing.exe")), {}));
    // 5000 ms is far below the default wait, so passing shows that run did not wait for a program
    // it never started.
    QVERIFY(clock.elapsed() < 5000);  // generous: "at once", not after the 150 s wait
}

void TestStartProgram::notExecutableIsNotStarted()
{
    const QString path = script(QStringLiteral("plain.sh"), "exit 0");
    // Execute permission is removed after writing, so the file exists and is a valid script but
    // must not be started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!m_runner.run(path, {}));
}

void TestStartProgram::waitsForTheEnd()
{
    const QString marker = m_dir.filePath(QStringLiteral("ran.txt"));
    const QString path = script(QStringLiteral("writer.sh"), "sleep 0.2; echo \"$1\" > \"$2\"");
    QVERIFY(m_runner.run(path, {QStringLiteral("hello"), marker}));
    QFile f(marker);  // the wait ended only after the program wrote its file
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().trimmed(), QByteArray("hello"));
}

void TestStartProgram::returnsAtTheLimitAndLeavesItRunning()
{
    const QString pidFile = m_dir.filePath(QStringLiteral("pid.txt"));
    // exec replaces the shell with sleep, so the written pid belongs to the process still running
    // when the limit ends the wait, and it is the one killed afterwards.
    const QString path = script(QStringLiteral("long.sh"), "echo $$ > \"$1\"; exec sleep 30");
    m_runner.setLimit(300ms);
    // run still returns true when the limit, and not the program's end, ends the wait.
    QVERIFY(m_runner.run(path, {pidFile}));
    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const pid_t pid = f.readAll().trimmed().toInt();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, 0), 0);  // still running after the wait
    ::kill(pid, SIGKILL);
}

void TestStartProgram::keepsProcessingEventsWhileWaiting()
{
    int argc = 0;
    // Only this test needs an application object, so that the timer can be delivered while run
    // waits; the rest of the class runs without one.
    QCoreApplication app(argc, nullptr);
    const QString path = script(QStringLiteral("sleeper.sh"), "sleep 0.5");
    bool fired = false;
    // The 50 ms timer falls well inside the script's 0.5 s, so the flag is set only if run
    // processes events while it waits.
    QTimer::singleShot(50, [&fired] { fired = true; });
    QVERIFY(m_runner.run(path, {}));
    QVERIFY(fired);
}

QTEST_APPLESS_MAIN(TestStartProgram)
#include "tst_startprogram.moc"
