/*
 * Tests the parts of preparing an update that need no device. These are isValidIp, which splits an
 * address into four octet texts, the job XML built by buildUpdateJob and written by writeJobFile,
 * and PingCheck driven by a fake clock and scripted echo replies. The job tests compare byte for
 * byte with expected files under tests/update/data, which expectedJob compacts and fills in with
 * the two folders. The ping tests run in fake time, so the length of the check window is judged
 * from the clock's reading rather than by waiting.
 */
#include "FakePing.h"

#include "foundation/AtomicFile.h"
#include "update/PingCheck.h"
#include "update/UpdateJob.h"
#include "update/ValidIP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An expected job from tests/update/data, without the indentation that
// keeps it readable, with the two folders put in (already XML-escaped).
QByteArray expectedJob(const QString &name, const QString &master, const QString &project)
{
    // QX_TEST_SOURCE_DIR must point at the tests folder, or no data file is found.
    QFile file(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/update/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing data file ") + name.toUtf8();
    QString text = QString::fromUtf8(file.readAll()).trimmed();
    // Whitespace between a closing and an opening tag is removed, so the data files can stay
    // indented while the built job has none; text inside elements is kept.
    text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // The folders go in exactly as given, so callers pass them already escaped.
    text.replace(QStringLiteral("@MASTER@"), master);
    text.replace(QStringLiteral("@PROJECT@"), project);
    return text.toUtf8();
}

}  // namespace

class TestUpdateCore : public QObject {
    Q_OBJECT
private slots:
    void validIp_data();
    void validIp();
    void jobFile_data();
    void jobFile();
    void jobFileThatCannotBeWritten();
    void pingCheck_data();
    void pingCheck();
    void pingCheckAsksForTheHostEachTime();
};

void TestUpdateCore::validIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("parts");

    const auto parts = [](const char *a, const char *b, const char *c, const char *d) {
        return QStringList{QLatin1String(a), QLatin1String(b), QLatin1String(c), QLatin1String(d)};
    };
    QTest::newRow("plain") << "192.168.2.205" << true << parts("192", "168", "2", "205");
    // Blanks around the whole address and around each part are dropped from the octet texts.
    QTest::newRow("blanks around parts") << "  10 . 0 .0 . 1 " << true << parts("10", "0", "0", "1");
    // Tabs and line ends around the address are dropped like blanks.
    QTest::newRow("control characters around") << "\t127.0.0.1\r\n" << true << parts("127", "0", "0", "1");
    QTest::newRow("extremes") << "0.0.0.255" << true << parts("0", "0", "0", "255");
    // Hex forms are accepted, and the octet texts keep them as written, not converted.
    QTest::newRow("hex parts, the one integer rule") << "$0A.0x1.0.1" << true << parts("$0A", "0x1", "0", "1");
    // Splitting stops at the third dot, so the fourth octet text holds the rest, "1.5".
    QTest::newRow("five parts") << "10.0.0.1.5" << false << parts("10", "0", "0", "1.5");
    QTest::newRow("part above 255") << "10.0.256.1" << false << parts("10", "0", "256", "1");
    QTest::newRow("negative part") << "-1.0.0.1" << false << parts("-1", "0", "0", "1");
    QTest::newRow("empty part") << "10..0.1" << false << parts("10", "", "0", "1");
    QTest::newRow("letters") << "a.b.c.d" << false << parts("a", "b", "c", "d");
    QTest::newRow("blank inside a part") << "10.0.0.1 2" << false << parts("10", "0", "0", "1 2");
    // Octets after the last dot found stay empty; without any dot all four are empty.
    QTest::newRow("three parts") << "10.0.1" << false << parts("10", "0", "", "");
    QTest::newRow("one dot") << "10.0" << false << parts("10", "", "", "");
    QTest::newRow("no dot") << "localhost" << false << parts("", "", "", "");
    QTest::newRow("empty") << "" << false << parts("", "", "", "");
}

void TestUpdateCore::validIp()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QStringList, parts);

    IpOctetTexts octets;
    // The octets are filled even when the address is invalid, as the rows show.
    QCOMPARE(isValidIp(text, &octets), valid);
    QCOMPARE((QStringList{octets.begin(), octets.end()}), parts);
    // Called again without the output, which shows the pointer is optional and the verdict stays
    // the same.
    QCOMPARE(isValidIp(text), valid);  // the parts are not needed to decide
}

void TestUpdateCore::jobFile_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<bool>("readFirm");
    QTest::addColumn<bool>("conf");
    QTest::addColumn<bool>("readConf");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<QString>("masterInXml");
    QTest::addColumn<QString>("projectInXml");

    // These folders are only written into the XML, so they need not exist.
    const QString master = QStringLiteral("/opt/qx/MASTER");
    const QString project = QStringLiteral("/opt/qx/PROJECTS/Line 1");
    QTest::newRow("all boxes") << "127.0.0.1" << true << true << true << true << master << project
                               << "job_all.xml" << master << project;
    QTest::newRow("all but reading the project back")
        << "127.0.0.1" << true << true << true << false << master << project
        << "job_all_no_read_conf.xml" << master << project;
    QTest::newRow("only firmware") << "127.0.0.7" << true << false << false << false << master << project
                                   << "job_firmware.xml" << master << project;
    QTest::newRow("only project with read-back")
        << "127.0.0.1" << false << false << true << true << master << project
        << "job_project_readback.xml" << master << project;
    QTest::newRow("none") << "127.1.2.3" << false << false << false << false << master << project
                          << "job_none.xml" << master << project;
    // Uses the same expected file as "all boxes": & and < are escaped in the XML, while > and the
    // accented letter are written as they are.
    QTest::newRow("folders with markup and accents")
        << "127.0.0.1" << true << true << true << true << QStringLiteral("/d/R&D <x>/MASTER")
        << QStringLiteral("/d/R&D <x>/PROJECTS/Über") << "job_all.xml"
        << QStringLiteral("/d/R&amp;D &lt;x>/MASTER") << QStringLiteral("/d/R&amp;D &lt;x>/PROJECTS/Über");
}

void TestUpdateCore::jobFile()
{
    QFETCH(QString, address);
    QFETCH(bool, firmware);
    QFETCH(bool, readFirm);
    QFETCH(bool, conf);
    QFETCH(bool, readConf);
    QFETCH(QString, master);
    QFETCH(QString, project);
    QFETCH(QString, expectedFile);
    QFETCH(QString, masterInXml);
    QFETCH(QString, projectInXml);

    UpdateJob job;
    job.deviceAddress = address;
    job.choice.firmware = firmware;
    job.choice.readBackFirmware = readFirm;
    job.choice.project = conf;
    job.choice.readBackProject = readConf;
    job.masterFolder = master;
    job.projectFolder = project;
    const QByteArray expected = expectedJob(expectedFile, masterInXml, projectInXml);
    // The built job is compared byte for byte with the compacted data file.
    QCOMPARE(xmlDocumentBytes(buildUpdateJob(job)), expected);

    // The file holds exactly those bytes.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = updateJobFile(folder.path());
    QString error;
    // writeJobFile must store exactly the bytes of xmlDocumentBytes(buildUpdateJob(job)).
    QVERIFY2(writeJobFile(path, job, &error), qPrintable(error));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
}

void TestUpdateCore::jobFileThatCannotBeWritten()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The path ends in Ethernet_Update.xml, which is why the folder created below blocks it.
    const QString path = updateJobFile(folder.path());
    // A folder where the job file belongs cannot be replaced by a file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ethernet_Update.xml")));
    QString error;
    QVERIFY(!writeJobFile(path, UpdateJob{}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!writeJobFile(path, UpdateJob{}));  // the reason is optional
    // The folder survives both failed writes.
    QVERIFY(QFileInfo(path).isDir());
}

void TestUpdateCore::pingCheck_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<PingCheck::Outcome>("outcome");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("windowOver");  // the check ran through its 10 s

    // Bytes in one answered echo; in a script, 0 stands for a request that timed out, and NoHost
    // and NoSocket stand for the two failures.
    const int reply = 1032;
    const int noHost = ScriptedEcho::NoHost;
    // A host counts as found after two answers, not necessarily in a row: {reply} decides after 2
    // requests, three time-outs then two answers take 5, and answer, time-out, answer takes 3.
    QTest::newRow("answers every echo") << QList<int>{reply} << PingCheck::Outcome::Found << 2 << false;
    QTest::newRow("answers late, then twice") << QList<int>{0, 0, 0, reply} << PingCheck::Outcome::Found << 5 << false;
    QTest::newRow("a gap between two answers") << QList<int>{reply, 0, reply} << PingCheck::Outcome::Found << 3 << false;
    // One success only: the check goes on to the end, and the last reply,
    // a time-out, decides.
    QTest::newRow("answers once then stops") << QList<int>{reply, 0} << PingCheck::Outcome::NotFound << -1 << true;
    QTest::newRow("never answers") << QList<int>{0} << PingCheck::Outcome::NotFound << -1 << true;
    // A host that cannot be used stops the check at once, even after an earlier reply.
    QTest::newRow("unusable host") << QList<int>{noHost} << PingCheck::Outcome::BadHost << 1 << false;
    QTest::newRow("host fails after a reply") << QList<int>{reply, noHost} << PingCheck::Outcome::BadHost << 2 << false;
    // If the computer cannot send echoes at all, the check stops after its first request.
    QTest::newRow("computer cannot ping") << QList<int>{ScriptedEcho::NoSocket} << PingCheck::Outcome::NoEcho << 1
                                          << false;
}

void TestUpdateCore::pingCheck()
{
    QFETCH(QList<int>, script);
    QFETCH(PingCheck::Outcome, outcome);
    QFETCH(int, requests);
    QFETCH(bool, windowOver);

    FakeClock clock;
    ScriptedEcho echo(clock, script);
    QList<int> replies;
    const PingCheck check(echo, clock);
    const PingCheck::Outcome result = check.run([] { return QStringLiteral("127.0.0.1"); },
                                                [&replies](int bytes) { replies << bytes; });
    QCOMPARE(result, outcome);
    // -1 leaves the number of requests unchecked, for rows that run until the window is over.
    if (requests >= 0)
        QCOMPARE(echo.hosts().size(), requests);
    // A failing request produces no reply report, so only that request is subtracted from those
    // made.
    const bool failed = result == PingCheck::Outcome::BadHost || result == PingCheck::Outcome::NoEcho;
    const qsizetype answered = failed ? echo.hosts().size() - 1 : echo.hosts().size();
    QCOMPARE(replies.size(), answered);  // every request that came back was reported
    const qint64 window = PingCheck::WindowMs;
    // The most a single request can move the clock: its reply time-out plus the step between
    // requests.
    const qint64 oneRequest = PingCheck::ReplyTimeoutMs + PingCheck::StepMs;
    // A check that runs out of time stops past the window, but by at most one request; one that
    // decides early stops inside it.
    if (windowOver) {
        QVERIFY2(clock.nowMs() > window, qPrintable(QString::number(clock.nowMs())));
        QVERIFY2(clock.nowMs() <= window + oneRequest, qPrintable(QString::number(clock.nowMs())));
    } else {
        QVERIFY(clock.nowMs() < window);
    }
}

void TestUpdateCore::pingCheckAsksForTheHostEachTime()
{
    FakeClock clock;
    // Two time-outs, then two answers, make four requests.
    ScriptedEcho echo(clock, {0, 0, 1032, 1032});
    int n = 0;
    // The host function is called again for every request, so each request gets the next address.
    PingCheck(echo, clock).run([&n] { return QStringLiteral("127.0.0.%1").arg(++n); });
    QCOMPARE(echo.hosts(), (QStringList{"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"}));
}

QTEST_GUILESS_MAIN(TestUpdateCore)
#include "tst_updatecore.moc"
