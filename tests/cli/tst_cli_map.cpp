// qx7240-cli map as a process: the three forms of the guide's example,
// the exit codes with and without --strict, and the refusals.

#include "cli/CliProcess.h"
#include "access/AccessFile.h"
#include "comm/ParGenFile.h"
#include "foundation/Project.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using CliProcess::lines;
using CliProcess::Run;

namespace {

// request starts from blankAccessRow and fixes slave 1, address 0, poll time 1000 and max error 3;
// Enable, the bit and the swap fields keep what blankAccessRow gives unless a caller sets them.
AccessRow request(const QString &type, const QString &count, const QString &position, const QString &mnemonic)
{
    AccessRow row = blankAccessRow();
    row.slaveId = "1";
    row.type = type;
    row.address = "0";
    row.nPoint = count;
    row.pollTime = "1000";
    row.maxError = "3";
    row.position = position;
    row.mnemonic = mnemonic;
    return row;
}

// The guide's "line3": 32 bytes IN, 64 Out, the poll field at byte 0, a
// disabled read request between the two enabled ones.
void writeGuideProject(const QString &folder, bool pollField)
{
    // QVERIFY inside this void helper only returns from the helper; the failure is still recorded
    // against the calling test function.
    QVERIFY(QDir().mkpath(folder));
    const Project project = Project::fromFolder(folder);
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::MODBUS_MASTER_NB_IN] = "32";
    set[ParGenPar::MODBUS_MASTER_NB_OUT] = "64";
    // The guide project turns the poll field on; the text test expects it at byte 0 of the output
    // area, where it collides with the write row.
    set.setFlag(ParGenPar::PROFINET_ENABLE_MODBUS_POLLS, pollField);
    AccessTable table;
    AccessRow alarms = request("Coil Status", "8", "8", "Alarm coils (spare)");
    alarms.enable = "N";
    alarms.bit = "0";
    // Four holding registers take 8 bytes and the two in the write list take 4, which gives the "8
    // bytes used, 56 free of 64" and "4 bytes used, 28 free of 32" lines; the disabled coil row
    // adds nothing to the bytes used.
    table.read = {request("Holding Register", "4", "0", "Temperatures zone 1-4"), alarms};
    table.write = {request("Holding Register", "2", "0", "Set points")};
    // Without the poll field and the disabled row the clean project yields no findings, which the
    // strict cases of exitCodes rely on for exit 0.
    if (!pollField)
        table.read.removeLast();  // no disabled row: nothing to report
    QString error;
    QVERIFY2(writeParGenFile(project.parameterFile(), set, &error), qPrintable(error));
    QVERIFY2(saveAccessFile(project.accessFile(), table, &error), qPrintable(error));
}

}  // namespace

class TstCliMap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textFlagsTheFindings();
    void exitCodes_data();
    void exitCodes();
    void csvIsTheIoList();
    void jsonMatchesTheText();
    void refusals();

private:
    QTemporaryDir m_dir;
    QString m_guide;
    QString m_clean;
};

void TstCliMap::initTestCase()
{
    // Both projects are written once for the whole class; the tests only read them, except
    // refusals, which builds a third folder of its own.
    m_guide = m_dir.filePath("line3");
    m_clean = m_dir.filePath("clean");
    writeGuideProject(m_guide, true);
    writeGuideProject(m_clean, false);
}

void TstCliMap::textFlagsTheFindings()
{
    const Run run = CliProcess::run({"map", m_guide});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList out = lines(run.outText());
    // QStringList::value returns an empty string past the end, so output that is too short fails
    // the comparison instead of crashing the test.
    QCOMPARE(out.value(0), "Input area: 8 bytes used, 56 free of 64");
    QCOMPARE(out.value(2), "Output area: 4 bytes used, 28 free of 32");
    // The write row covers output bytes 0 to 3 and the poll field sits on byte 0, and these two
    // lines are what produce the overlap finding listed below.
    QVERIFY2(out.value(3).startsWith("! bytes 0 to 3") && out.value(3).contains("Modbus Write row 1"),
             qPrintable(out.value(3)));
    QVERIFY2(out.value(4).startsWith("! byte 0") && out.value(4).contains("Modbus poll field: one bit for each of 3"),
             qPrintable(out.value(4)));
    // mid(5) is everything after the five map lines: the count line and the two findings, overlap
    // first and the disabled row second.
    QCOMPARE(out.mid(5), (QStringList{"Findings: 2",
                                      "! Modbus Write row 1 and Modbus poll field share byte 0 of the output area",
                                      "! Modbus Read row 2 (poll 2) is disabled: the device numbers each enabled "
                                      "request after it (1 in all) one lower than the table"}));
}

void TstCliMap::exitCodes_data()
{
    QTest::addColumn<bool>("guide");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("findings") << true << QStringList{} << 0;
    QTest::newRow("findings, strict") << true << QStringList{"--strict"} << 1;
    QTest::newRow("findings, strict csv") << true << QStringList{"--format", "csv", "--strict"} << 1;
    QTest::newRow("none, strict") << false << QStringList{"--strict"} << 0;
    QTest::newRow("none, strict json") << false << QStringList{"--format", "json", "--strict"} << 0;
}

void TstCliMap::exitCodes()
{
    QFETCH(bool, guide);
    QFETCH(QStringList, options);
    const Run run = CliProcess::run(QStringList{"map", guide ? m_guide : m_clean} + options);
    // --strict turns findings into exit 1 whatever the format, while a project without findings
    // stays at 0 even under --strict.
    QTEST(run.exitCode, "exitCode");
    QVERIFY(!run.out.isEmpty());  // the map is printed in every case
}

void TstCliMap::csvIsTheIoList()
{
    const Run run = CliProcess::run({"map", m_clean, "--format", "csv"});
    QCOMPARE(run.exitCode, 0);
    // With no disabled row and no poll field, the clean project lists just the two enabled rows,
    // each with an empty finding column.
    QCOMPARE(run.out, QByteArray("area;byte;bit;list;row;slave;type;address;count;mnemonic;finding\n"
                                 "input;0;;read;1;1;Holding Register;0;4;Temperatures zone 1-4;\n"
                                 "output;0;;write;1;1;Holding Register;0;2;Set points;\n"));
}

void TstCliMap::jsonMatchesTheText()
{
    const Run run = CliProcess::run({"map", m_guide, "--format", "json"});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray findings = root.value("findings").toArray();
    QCOMPARE(findings.size(), 2);
    // The first finding in JSON must be the same output-byte-0 overlap that the text reports, and
    // the second finding's text with "! " in front must equal the last text line, so both formats
    // describe the same findings.
    QCOMPARE(findings.at(0).toObject().value("kind").toString(), "overlap");
    QCOMPARE(findings.at(0).toObject().value("area").toString(), "output");
    QCOMPARE(findings.at(0).toObject().value("firstByte").toInt(), 0);
    QCOMPARE(findings.at(0).toObject().value("lastByte").toInt(), 0);
    const QStringList text = lines(CliProcess::run({"map", m_guide}).outText());
    QCOMPARE("! " + findings.at(1).toObject().value("text").toString(), text.last());
    // The first entry of areas is the input area, with the same 56 free bytes as the text.
    QCOMPARE(root.value("areas").toArray().at(0).toObject().value("free").toInt(), 56);
}

void TstCliMap::refusals()
{
    // A project folder that does not exist is a file error: exit 3 with nothing on standard
    // output.
    const Run missing = CliProcess::run({"map", m_dir.filePath("nothing-here")});
    QCOMPARE(missing.exitCode, 3);
    QVERIFY(missing.out.isEmpty());

    const QString broken = m_dir.filePath("broken");
    writeGuideProject(broken, true);
    // The access file is cut off inside an attribute so it cannot be parsed; the error line must
    // begin with the program name and that file's path.
    QFile file(Project::fromFolder(broken).accessFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<EtherNetIP_to_Modbus><Modbus_Read><row Enable=");
    file.close();
    const Run run = CliProcess::run({"map", broken});
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("qx7240-cli: " + file.fileName() + ": "), qPrintable(run.err));

    // An unknown format is a command-line error, so the exit code is 2 rather than the 3 of a file
    // error.
    const Run format = CliProcess::run({"map", m_guide, "--format", "xml"});
    QCOMPARE(format.exitCode, 2);
}

QTEST_GUILESS_MAIN(TstCliMap)
#include "tst_cli_map.moc"
