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
};

void TestStartProgram::init()
{
    UComon::setStartProgramLimit(150000ms);
}

void TestStartProgram::cleanup()
{
    UComon::setStartProgramLimit(150000ms);
}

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
    QVERIFY(!UComon::startProgram(m_dir.filePath(QStringLiteral("nothing.exe")), {}, false));
    QVERIFY(clock.elapsed() < 5000);  // generous: "at once", not after the 150 s wait
}

void TestStartProgram::notExecutableIsNotStarted()
{
    const QString path = script(QStringLiteral("plain.sh"), "exit 0");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!UComon::startProgram(path, {}, false));
}

void TestStartProgram::waitsForTheEnd()
{
    const QString marker = m_dir.filePath(QStringLiteral("ran.txt"));
    const QString path = script(QStringLiteral("writer.sh"), "sleep 0.2; echo \"$1\" > \"$2\"");
    QVERIFY(UComon::startProgram(path, {QStringLiteral("hello"), marker}, true));
    QFile f(marker);  // the wait ended only after the program wrote its file
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().trimmed(), QByteArray("hello"));
}

void TestStartProgram::returnsAtTheLimitAndLeavesItRunning()
{
    const QString pidFile = m_dir.filePath(QStringLiteral("pid.txt"));
    const QString path = script(QStringLiteral("long.sh"), "echo $$ > \"$1\"; exec sleep 30");
    UComon::setStartProgramLimit(300ms);
    QVERIFY(UComon::startProgram(path, {pidFile}, false));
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
    QCoreApplication app(argc, nullptr);
    const QString path = script(QStringLiteral("sleeper.sh"), "sleep 0.5");
    bool fired = false;
    QTimer::singleShot(50, [&fired] { fired = true; });
    QVERIFY(UComon::startProgram(path, {}, false));
    QVERIFY(fired);
}

QTEST_APPLESS_MAIN(TestStartProgram)
#include "tst_startprogram.moc"
