// qx7240-cli as a process: compile, gsdml and check on good and broken
// projects, their JSON results against their text, and check's warnings.

#include "CliProcess.h"

#include "image/ProjectFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using CliProcess::lines;

namespace {

// Runs the command-line program in the test's own working directory and waits for it to end.
CliProcess::Run Cli(const QStringList &args)
{
    return CliProcess::run(args);
}

// Parameters that pass every check: four address parts, port 2000, and Modbus master sizes of 32
// in and 64 out. GoodParameters is const, so tests that need more parameters extend a copy.
const NameValues GoodParameters = {{"PROFINET_IP1", "192"}, {"PROFINET_IP2", "168"},        {"PROFINET_IP3", "0"},
                                   {"PROFINET_IP4", "5"},   {"PROFINET_PORT", "2000"},      {"MODBUS_MASTER_NB_IN", "32"},
                                   {"MODBUS_MASTER_NB_OUT", "64"}};

// On top of the good parameters, one enabled read request with 10 points and one write request
// with the fixture's defaults. These are the two requests a compile counts.
void writeGoodProject(const ProjectFixture &project)
{
    project.writeParGen(parGenDocument(GoodParameters));
    project.writeAccess(accessDocument({readRequestRow({{"NPoint", "10"}})}, {writeRequestRow()}));
}

// A project whose files fail checks of both dialogs, and warns.
void writeBrokenProject(const ProjectFixture &project)
{
    // IP1 at 300 and a timeout of 100001 each exceed their range, so the parameter checks fail
    // twice.
    project.writeParGen(parGenDocument({{"PROFINET_IP1", "300"}, {"PROFINET_IP2", "168"}, {"PROFINET_IP3", "0"},
                                        {"PROFINET_IP4", "5"}, {"PROFINET_PORT", "2000"},
                                        {"MODBUS_MASTER_TIMEOUT", "100001"}}));
    // Read row 1 fails on both Slave ID 0 and Address -1, but only its first failing field is
    // reported. Row 2 is disabled, so its Slave ID is not checked, but it shifts the numbering.
    // The write row's Address 65536 exceeds 65535.
    project.writeAccess(accessDocument({readRequestRow({{"Slave_ID", "0"}, {"Address", "-1"}}),
                                        readRequestRow({{"Enable", "N"}, {"Slave_ID", "0"}}), readRequestRow()},
                                       {writeRequestRow({{"Address", "65536"}})}));
}

// A read row that holds nothing but its Enable flag: the end of a list.
QString blankReadRow()
{
    // Every field but Enable is emptied, so the Slave ID is blank, which check reads as the end of
    // the list.
    return readRequestRow({{"Slave_ID", ""}, {"Type", ""}, {"Address", ""}, {"NPoint", ""}, {"PollTime", ""},
                           {"MaxError", ""}, {"Position", ""}, {"Bit", ""}});
}

// On a parse error, or output that is not an object, this only warns. The empty object it then
// returns makes the caller's comparisons fail.
QJsonObject jsonOf(const CliProcess::Run &run)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not one JSON object: %s", run.out.constData());
    return document.object();
}

// The documented text line of a finding: FILE: WHERE: [warning: ]MESSAGE.
QString textLineOf(const QJsonObject &finding, bool warning)
{
    QString where;
    const QString list = finding.value(QStringLiteral("list")).toString();
    const QString field = finding.value(QStringLiteral("field")).toString();
    // For the read and write lists, the place is the XML list name, then " row N" when row is not
    // null, then ", field". For example, read, row 1, Slave_ID gives "Modbus_Read row 1,
    // Slave_ID". Any other list uses the field alone, and an empty place drops its colon.
    if (list == QLatin1String("read") || list == QLatin1String("write")) {
        where = list == QLatin1String("read") ? QStringLiteral("Modbus_Read") : QStringLiteral("Modbus_Write");
        if (!finding.value(QStringLiteral("row")).isNull())
            where += QStringLiteral(" row %1").arg(finding.value(QStringLiteral("row")).toInt());
        if (!field.isEmpty())
            where += QStringLiteral(", ") + field;
    } else {
        where = field;
    }
    QString line = finding.value(QStringLiteral("file")).toString() + QStringLiteral(": ");
    if (!where.isEmpty())
        line += where + QStringLiteral(": ");
    if (warning)
        line += QStringLiteral("warning: ");
    return line + finding.value(QStringLiteral("message")).toString();
}

// "read 3 Slave_ID" for each warning of a check --json.
QStringList warningPlaces(const QJsonObject &result)
{
    QStringList places;
    for (const QJsonValue &value : result.value(QStringLiteral("warnings")).toArray()) {
        const QJsonObject w = value.toObject();
        // A null row prints as 0, because toInt gives 0 for a non-number.
        places << QStringLiteral("%1 %2 %3")
                      .arg(w.value(QStringLiteral("list")).toString())
                      .arg(w.value(QStringLiteral("row")).toInt())
                      .arg(w.value(QStringLiteral("field")).toString());
    }
    return places;
}

}  // namespace

class TstCli : public QObject {
    Q_OBJECT

private slots:
    void compileGoodProject();
    void compileJson();
    void compileBrokenProject_data();
    void compileBrokenProject();
    void compileLeavesOutBareDisabledRows();
    void projectCommandsRefuse_data();
    void projectCommandsRefuse();
    void gsdmlGoodProject();
    void gsdmlToStandardOutput();
    void gsdmlJson();
    void gsdmlBrokenProject_data();
    void gsdmlBrokenProject();
    void checkGoodProject();
    void checkListsEveryFailure();
    void checkJsonMatchesText_data();
    void checkJsonMatchesText();
    void checkWarnings_data();
    void checkWarnings();
    void checkUnreadableFile();
    void checkOutputCannotBeWritten();
};

void TstCli::compileGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    // A successful compile prints nothing. bank.bin is as long as the other two together, 2048 +
    // 64 = 2112, and bank2.bin holds 2 * 32 bytes for the two requests.
    const auto run = Cli({QStringLiteral("compile"), project.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(run.out.isEmpty());
    QCOMPARE(project.binFile(QStringLiteral("bank.bin")).size(), 2048 + 2 * 32);
    QCOMPARE(project.binFile(QStringLiteral("bank1.bin")).size(), 2048);
    QCOMPARE(project.binFile(QStringLiteral("bank2.bin")).size(), 2 * 32);
}

// The result names each file written with the size it has on disk.
void TstCli::compileJson()
{
    ProjectFixture project;
    writeGoodProject(project);
    const auto run = Cli({QStringLiteral("compile"), project.path(), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QJsonObject result = jsonOf(run);
    QCOMPARE(result.value(QStringLiteral("ok")), QJsonValue(true));
    QCOMPARE(result.value(QStringLiteral("folder")).toString(), project.binPath());
    // One read and one write request.
    QCOMPARE(result.value(QStringLiteral("requests")).toInt(), 2);
    const QJsonArray files = result.value(QStringLiteral("files")).toArray();
    QCOMPARE(files.size(), 3);
    QStringList names;
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        const QString name = file.value(QStringLiteral("name")).toString();
        names << name;
        // Each file lies in the bin folder, and its reported size matches the file on disk.
        QCOMPARE(file.value(QStringLiteral("path")).toString(), project.binPath() + QLatin1Char('/') + name);
        QCOMPARE(file.value(QStringLiteral("size")).toInteger(), project.binFile(name).size());
    }
    // The three files are listed in this fixed order.
    QCOMPARE(names, (QStringList{"bank.bin", "bank1.bin", "bank2.bin"}));
}

// One line on stderr naming the file, the old banks untouched; exit 1 for
// a fault of the project, 3 for a file that cannot be read or written.
void TstCli::compileBrokenProject_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fileNamed");
    QTest::newRow("malformed parameters") << QStringLiteral("pargen") << 1 << QStringLiteral("ParGen.xml");
    QTest::newRow("refused table") << QStringLiteral("access") << 1 << QStringLiteral("ModbusM_SetAccess.xml");
    QTest::newRow("no bin folder") << QStringLiteral("bin") << 3 << QStringLiteral("bin");
    QTest::newRow("no project folder") << QStringLiteral("folder") << 3 << QStringLiteral("nowhere");
    // Only a file that does not exist gives defaults: these are refused.
    QTest::newRow("parameters are a folder") << QStringLiteral("pargen folder") << 3
                                             << QStringLiteral("ParGen.xml: it is a folder, not a file");
    QTest::newRow("table is a folder") << QStringLiteral("access folder") << 3
                                       << QStringLiteral("ModbusM_SetAccess.xml: it is a folder, not a file");
    QTest::newRow("parameters link to a device") << QStringLiteral("pargen device") << 3
                                                 << QStringLiteral("ParGen.xml: it is a device, not a file");
    // A folder without either project file is no project at all.
    QTest::newRow("no project files") << QStringLiteral("empty") << 1 << QStringLiteral("not a configuration project");
    QTest::newRow("file system root") << QStringLiteral("root") << 1 << QStringLiteral("/: not a configuration project");
}

void TstCli::compileBrokenProject()
{
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, fileNamed);
    ProjectFixture project;
    writeGoodProject(project);
    // Known bank contents let the end of the test show that a failed compile leaves the old banks
    // untouched.
    project.seedBanks();
    QString folder = project.path();
    if (fault == QLatin1String("pargen"))
        project.writeParGen(QStringLiteral("<Par_Gen><PROFINET_IP1>"));
    else if (fault == QLatin1String("access"))
        project.writeAccess(accessDocument({readRequestRow({{"Address", "forty"}})}, {}));
    else if (fault == QLatin1String("bin"))
        QVERIFY(QDir(project.binPath()).removeRecursively());
    else if (fault == QLatin1String("folder"))
        folder += QStringLiteral("/nowhere");
    else if (fault == QLatin1String("root"))
        folder = QStringLiteral("/");
    const QString parGen = folder + QStringLiteral("/ParGen.xml");
    const QString access = folder + QStringLiteral("/ModbusM_SetAccess.xml");
    // These faults delete the file first so that a folder or link can take its name. "empty"
    // deletes both project files.
    if (fault.startsWith(QLatin1String("pargen ")) || fault == QLatin1String("empty"))
        QVERIFY(QFile::remove(parGen));
    if (fault == QLatin1String("access folder") || fault == QLatin1String("empty"))
        QVERIFY(QFile::remove(access));
    if (fault == QLatin1String("pargen folder"))
        QVERIFY(QDir().mkdir(parGen));
    else if (fault == QLatin1String("access folder"))
        QVERIFY(QDir().mkdir(access));
    else if (fault == QLatin1String("pargen device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), parGen));
    const auto run = Cli({QStringLiteral("compile"), folder});
    QCOMPARE(run.exitCode, exitCode);
    // Each fault gives exactly one line on stderr, prefixed with the program name and naming the
    // file at fault.
    QCOMPARE(lines(run.err).size(), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(fileNamed), qPrintable(run.err));
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"}) {
        const QByteArray now = project.binFile(QLatin1String(name));
        // For the "bin" fault the bank files are gone, so they read as empty. Every other fault
        // must leave the seeded bytes.
        QCOMPARE(now, fault == QLatin1String("bin") ? QByteArray() : ProjectFixture::seedContent(QLatin1String(name)));
    }
}

// A hand-made table may give a disabled row nothing but its Enable flag:
// the compiler leaves the row out without reading the rest.
void TstCli::compileLeavesOutBareDisabledRows()
{
    ProjectFixture project;
    writeGoodProject(project);
    QString table = accessDocument({readRequestRow({{"NPoint", "10"}})}, {writeRequestRow()});
    // A bare disabled row is added at the end of the read list. bank2.bin keeps the size for two
    // requests, so the row is neither counted nor a failure.
    table.replace(QStringLiteral("</Modbus_Read>"), QStringLiteral("<row Enable=\"N\"/></Modbus_Read>"));
    project.writeAccess(table);
    const auto run = Cli({QStringLiteral("compile"), project.path()});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(project.binFile(QStringLiteral("bank2.bin")).size(), 2 * 32);
}

// The three project commands open a project alike: a folder that is not a
// project is a failure (1), one that cannot be reached or read an error
// of the files (3). One prefixed line on stderr, nothing on stdout, also
// with --json.
void TstCli::projectCommandsRefuse_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Each fault maps to an exit code and a piece of the stderr text. The empty-folder text begins
    // with the colon that follows the folder path.
    const QList<std::pair<QString, std::pair<int, QString>>> faults = {
        {QStringLiteral("missing folder"), {3, QStringLiteral("nowhere: the project folder does not exist")}},
        {QStringLiteral("empty folder"),
         {1, QStringLiteral(": not a configuration project: it holds neither ParGen.xml nor ModbusM_SetAccess.xml")}},
        {QStringLiteral("unreadable table"), {3, QStringLiteral("ModbusM_SetAccess.xml: it is a folder, not a file")}},
    };
    // Three commands by three faults gives nine rows, named like "gsdml, empty folder".
    for (const QString &command : {QStringLiteral("compile"), QStringLiteral("gsdml"), QStringLiteral("check")}) {
        for (const auto &[fault, expected] : faults) {
            QTest::addRow("%s, %s", qPrintable(command), qPrintable(fault))
                << command << fault << expected.first << expected.second;
        }
    }
}

void TstCli::projectCommandsRefuse()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    ProjectFixture project;
    // Left as created, the fixture folder holds no project file, which is the "empty folder" case.
    QString folder = project.path();
    if (fault == QLatin1String("missing folder")) {
        folder += QStringLiteral("/nowhere");
    } else if (fault == QLatin1String("unreadable table")) {
        project.writeParGen(parGenDocument(GoodParameters));
        QVERIFY(QDir().mkdir(project.path() + QStringLiteral("/ModbusM_SetAccess.xml")));
    }
    QStringList args{command, folder};
    // gsdml also takes a target file, which must still not exist after either run.
    if (command == QLatin1String("gsdml"))
        args << project.path() + QStringLiteral("/device.xml");
    // The text run and the --json run must fail the same way, with nothing on stdout.
    for (bool json : {false, true}) {
        const auto run = Cli(json ? args + QStringList{QStringLiteral("--json")} : args);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(lines(run.err).size(), 1);
        // The folder path follows the prefix directly.
        QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ") + folder), qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
    QVERIFY(!QFile::exists(project.path() + QStringLiteral("/device.xml")));
}

void TstCli::gsdmlGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    // The output must start with the byte-order mark and an XML declaration. The two lengths show
    // that the Modbus sizes from GoodParameters reached the input and output descriptions.
    const QString out = project.path() + QStringLiteral("/device.xml");
    const auto run = Cli({QStringLiteral("gsdml"), project.path(), out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    const QByteArray bytes = fileBytes(out);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<?xml"));
    QVERIFY(bytes.contains("Length=\"64\" TextId=\"IDT_Input\""));
    QVERIFY(bytes.contains("Length=\"32\" TextId=\"IDT_Output\""));
}

// "-" is standard output, not a file of that name, and gives the bytes
// of the file (byte-order mark and CR LF included).
void TstCli::gsdmlToStandardOutput()
{
    ProjectFixture project;
    writeGoodProject(project);
    const QString file = project.path() + QStringLiteral("/device.xml");
    // A file is written first, so standard output can be compared with it byte for byte.
    QCOMPARE(Cli({QStringLiteral("gsdml"), project.path(), file}).exitCode, 0);
    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    // An empty working directory shows that no file named "-" is created.
    const auto run = CliProcess::run({QStringLiteral("gsdml"), project.path(), QStringLiteral("-")}, workingDir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(run.out.contains("\r\n"));
    QCOMPARE(run.out, fileBytes(file));
    QVERIFY(QDir(workingDir.path()).isEmpty());
}

void TstCli::gsdmlJson()
{
    ProjectFixture project;
    writeGoodProject(project);
    const QString file = project.path() + QStringLiteral("/device.xml");
    const auto run = Cli({QStringLiteral("gsdml"), QStringLiteral("--json"), project.path(), file});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject result = jsonOf(run);
    QCOMPARE(result.value(QStringLiteral("ok")), QJsonValue(true));
    QCOMPARE(result.value(QStringLiteral("file")).toString(), file);
    // size is the byte size of the written file.
    QCOMPARE(result.value(QStringLiteral("size")).toInteger(), QFileInfo(file).size());
}

// A ParGen.xml that is not XML fails the project (1); a target that cannot
// be written is an error of the file (3). Nothing is written either way.
void TstCli::gsdmlBrokenProject_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("malformed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fileNamed");
    QTest::newRow("malformed, to a file") << QStringLiteral("device.xml") << true << 1 << QStringLiteral("ParGen.xml");
    QTest::newRow("malformed, to stdout") << QStringLiteral("-") << true << 1 << QStringLiteral("ParGen.xml");
    QTest::newRow("target in a missing folder") << QStringLiteral("none/device.xml") << false << 3
                                                << QStringLiteral("none/device.xml: cannot be written");
    QTest::newRow("target is a folder") << QStringLiteral("bin") << false << 3 << QStringLiteral("bin: cannot be written");
}

void TstCli::gsdmlBrokenProject()
{
    QFETCH(QString, target);
    QFETCH(bool, malformed);
    QFETCH(int, exitCode);
    QFETCH(QString, fileNamed);
    ProjectFixture project;
    // "<Par_Gen" is cut off before its tag closes, so the file is not well-formed XML.
    project.writeParGen(malformed ? QStringLiteral("<Par_Gen") : parGenDocument(GoodParameters));
    // "-" is passed as is. Other targets are placed in the project folder, where "bin" is an
    // existing folder.
    const QString out = target == QLatin1String("-") ? target : project.path() + QLatin1Char('/') + target;
    const auto run = Cli({QStringLiteral("gsdml"), project.path(), out});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(lines(run.err).size(), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(fileNamed), qPrintable(run.err));
    // No device.xml appears in any row, including the stdout and unwritable cases.
    QVERIFY(!QFile::exists(project.path() + QStringLiteral("/device.xml")));
}

void TstCli::checkGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    const auto run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 0);
    // A good project prints only OK and exits 0.
    QCOMPARE(run.outText(), QStringLiteral("OK\n"));
}

// Every failing parameter check in order, then the first failing field of
// each enabled request (disabled requests are not checked), each naming its
// file and field; then the warnings.
void TstCli::checkListsEveryFailure()
{
    ProjectFixture project;
    writeBrokenProject(project);
    const auto run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 1);
    // Each finding line starts with the full path of its file and ": ".
    const QString parGen = project.path() + QStringLiteral("/ParGen.xml: ");
    const QString access = project.path() + QStringLiteral("/ModbusM_SetAccess.xml: ");
    // Parameter failures come first, then one failure per enabled request, reads before writes,
    // then the warnings. Read row 1 stops at Slave_ID, though its Address is bad too. Disabled row
    // 2 is warned because two enabled requests come after it: read row 3 and the write.
    QCOMPARE(lines(run.outText()),
             (QStringList{parGen + QStringLiteral("PROFINET_IP1: Error PROFINET!! IP Address 1 must be between 0 and 255"),
                          parGen + QStringLiteral("MODBUS_MASTER_TIMEOUT: Error Modbus Master!! TimeOut must be "
                                                  "between 0 and 100000ms"),
                          access + QStringLiteral("Modbus_Read row 1, Slave_ID: Error row 1!! [Modbus Read] Slave ID "
                                                  "must be between 1 and 247"),
                          access + QStringLiteral("Modbus_Write row 1, Address: Error row 1!! [Modbus Write] Address "
                                                  "must be between 0 and 65535"),
                          access + QStringLiteral("Modbus_Read row 1, Position: warning: shares bytes 0 to 1 of the "
                                                  "input area with [Modbus Read] row 3"),
                          access + QStringLiteral("Modbus_Read row 2, Enable: warning: poll 2 is disabled: the device "
                                                  "leaves it out and numbers the 2 enabled requests after it one lower "
                                                  "than their poll numbers")}));
    // Findings go to stdout, and stderr stays empty even on exit 1.
    QCOMPARE(run.err, QString());
}

// --json says what the text says: the same findings in the same order,
// ok exactly when the exit status is 0.
void TstCli::checkJsonMatchesText_data()
{
    // failures and warnings are the expected sizes of the JSON arrays. With strict, warnings alone
    // make the exit code 1.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("warnings");
    QTest::newRow("good") << QStringLiteral("good") << false << 0 << 0 << 0;
    QTest::newRow("broken") << QStringLiteral("broken") << false << 1 << 4 << 2;
    QTest::newRow("malformed table") << QStringLiteral("malformed table") << false << 1 << 1 << 0;
    QTest::newRow("malformed parameters") << QStringLiteral("malformed parameters") << false << 1 << 1 << 0;
    QTest::newRow("warnings only") << QStringLiteral("warnings") << false << 0 << 0 << 2;
    QTest::newRow("warnings only, strict") << QStringLiteral("warnings") << true << 1 << 0 << 2;
}

void TstCli::checkJsonMatchesText()
{
    QFETCH(QString, fixture);
    QFETCH(bool, strict);
    QFETCH(int, exitCode);
    QFETCH(int, failures);
    QFETCH(int, warnings);
    ProjectFixture project;
    writeGoodProject(project);
    // Each fixture replaces one file of the good project, or both for "broken".
    if (fixture == QLatin1String("broken"))
        writeBrokenProject(project);
    else if (fixture == QLatin1String("malformed table"))
        project.writeAccess(QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>"));
    else if (fixture == QLatin1String("malformed parameters"))
        project.writeParGen(QStringLiteral("<Par_Gen><PROFINET_IP1>"));
    else if (fixture == QLatin1String("warnings"))
        project.writeAccess(accessDocument({readRequestRow({{"Enable", "N"}}), readRequestRow({{"Position", "2"}}),
                                            blankReadRow(), readRequestRow({{"Mnemonic", "spare"}})},
                                           {}));
    QStringList args{QStringLiteral("check"), project.path()};
    if (strict)
        args << QStringLiteral("--strict");
    const auto text = Cli(args);
    // The same arguments run once as text and once with --json, so the two outputs can be
    // compared.
    const auto json = Cli(args + QStringList{QStringLiteral("--json")});
    QCOMPARE(text.exitCode, exitCode);
    QCOMPARE(json.exitCode, exitCode);
    QCOMPARE(json.err, QString());

    const QJsonObject result = jsonOf(json);
    // QJsonObject returns its keys sorted, so this checks the exact set of three.
    QCOMPARE(result.keys(), (QStringList{"failures", "ok", "warnings"}));
    QCOMPARE(result.value(QStringLiteral("ok")), QJsonValue(exitCode == 0));
    const QJsonArray failureArray = result.value(QStringLiteral("failures")).toArray();
    const QJsonArray warningArray = result.value(QStringLiteral("warnings")).toArray();
    QCOMPARE(failureArray.size(), failures);
    QCOMPARE(warningArray.size(), warnings);
    // The expected text is rebuilt from the JSON: every failure, then every warning with "warning:
    // ", then OK only on exit 0.
    QStringList expected;
    for (const QJsonValue &value : failureArray)
        expected << textLineOf(value.toObject(), false);
    for (const QJsonValue &value : warningArray)
        expected << textLineOf(value.toObject(), true);
    for (const QJsonArray &array : {failureArray, warningArray}) {
        for (const QJsonValue &value : array)
            QCOMPARE(value.toObject().keys(), (QStringList{"field", "file", "list", "message", "row"}));
    }
    if (exitCode == 0)
        expected << QStringLiteral("OK");
    QCOMPARE(lines(text.outText()), expected);
}

// Warnings: rows that a save would drop, disabled rows that shift the
// device's numbering, requests that share bytes. They leave the exit
// status at 0 unless --strict.
void TstCli::checkWarnings_data()
{
    QTest::addColumn<QStringList>("readRows");
    QTest::addColumn<QStringList>("writeRows");
    QTest::addColumn<bool>("pollField");  // the Modbus poll field at byte 0 of the output area
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("message");  // of the first warning

    // The fixture's default rows, which raise no warning on their own.
    const QString read0 = readRequestRow();
    const QString write0 = writeRequestRow();
    QTest::newRow("none") << QStringList{read0} << QStringList{write0} << false << QStringList{} << QString();
    // Row 2 is blank, so the list ends there. Only row 4 is named, because row 3 is blank too and
    // holds nothing to drop.
    QTest::newRow("data after the blank Slave ID")
        << QStringList{read0, blankReadRow(), blankReadRow(), readRequestRow({{"Slave_ID", "2"}, {"Position", "8"}})}
        << QStringList{} << false << QStringList{"read 4 Slave_ID"}
        << QStringLiteral("the list ends at row 2 (its Slave ID is blank): saving the table drops this row");
    // A Slave ID of one space counts as blank. The warning is put on Type, and covers this row and
    // every one after it.
    QTest::newRow("the row ending the list holds data")
        << QStringList{read0, readRequestRow({{"Slave_ID", " "}, {"Position", "8"}})} << QStringList{} << false
        << QStringList{"read 2 Type"}
        << QStringLiteral("its Slave ID is blank, so the list ends here: saving the table drops this row and every "
                          "row after it");
    // Disabled read row 2 comes before an enabled write, so the write's device number is one lower
    // than its poll number.
    QTest::newRow("disabled read row before an enabled write row")
        << QStringList{read0, readRequestRow({{"Enable", "N"}, {"Position", "2"}})} << QStringList{write0} << false
        << QStringList{"read 2 Enable"}
        << QStringLiteral("poll 2 is disabled: the device leaves it out and numbers the enabled request after it one "
                          "lower than its poll number");
    // Disabled rows with no enabled request after them shift nothing. Per the row's name, the
    // write row with an empty Enable counts among them.
    QTest::newRow("disabled rows at the end shift nothing")
        << QStringList{read0, readRequestRow({{"Enable", "N"}})} << QStringList{writeRequestRow({{"Enable", ""}})}
        << false << QStringList{} << QString();
    // Numbering also shifts within the write list alone, when write 1 is disabled and write 2 is
    // enabled.
    QTest::newRow("disabled first write row")
        << QStringList{} << QStringList{writeRequestRow({{"Enable", "N"}}), writeRequestRow({{"Position", "2"}})}
        << false << QStringList{"write 1 Enable"}
        << QStringLiteral("poll 1 is disabled: the device leaves it out and numbers the enabled request after it one "
                          "lower than its poll number");
    // The only byte the two read rows both use is byte 3 of the input area.
    QTest::newRow("two reads share a byte")
        << QStringList{readRequestRow({{"NPoint", "2"}}), readRequestRow({{"Position", "3"}})} << QStringList{} << false
        << QStringList{"read 1 Position"} << QStringLiteral("shares byte 3 of the input area with [Modbus Read] row 2");
    // Bit 4 puts the second row's four coils in the other half of the byte the first row uses, so
    // no bit is shared and nothing is warned.
    QTest::newRow("coils in separate bits of one byte")
        << QStringList{readRequestRow({{"Type", "Coil Status"}, {"NPoint", "4"}}),
                       readRequestRow({{"Type", "Coil Status"}, {"NPoint", "4"}, {"Bit", "4"}})}
        << QStringList{} << false << QStringList{} << QString();
    // With polls enabled at address 0, the poll field takes byte 0 of the output area, which the
    // default write row also uses.
    QTest::newRow("a write over the poll field")
        << QStringList{read0} << QStringList{write0} << true << QStringList{"write 1 Position"}
        << QStringLiteral("shares byte 0 of the output area with the Modbus poll field");
}

void TstCli::checkWarnings()
{
    QFETCH(QStringList, readRows);
    QFETCH(QStringList, writeRows);
    QFETCH(bool, pollField);
    QFETCH(QStringList, places);
    QFETCH(QString, message);
    ProjectFixture project;
    NameValues parameters = GoodParameters;
    if (pollField)
        parameters << NameValues{{"PROFINET_ENABLE_MODBUS_POLLS", "1"}, {"PROFINET_MODBUS_POLLS_ADDRESS", "0"}};
    project.writeParGen(parGenDocument(parameters));
    project.writeAccess(accessDocument(readRows, writeRows));
    for (bool strict : {false, true}) {
        QStringList args{QStringLiteral("check"), project.path()};
        if (strict)
            args << QStringLiteral("--strict");
        // Warnings fail the run only with --strict.
        const int exitCode = strict && !places.isEmpty() ? 1 : 0;
        const auto json = Cli(args + QStringList{QStringLiteral("--json")});
        QCOMPARE(json.exitCode, exitCode);
        const QJsonObject result = jsonOf(json);
        QCOMPARE(result.value(QStringLiteral("failures")).toArray().size(), 0);
        QCOMPARE(warningPlaces(result), places);
        if (!places.isEmpty()) {
            const QJsonObject first = result.value(QStringLiteral("warnings")).toArray().first().toObject();
            QCOMPARE(first.value(QStringLiteral("message")).toString(), message);
            QCOMPARE(first.value(QStringLiteral("file")).toString(), project.path() + QStringLiteral("/ModbusM_SetAccess.xml"));
        }
        const auto text = Cli(args);
        QCOMPARE(text.exitCode, exitCode);
        const QStringList out = lines(text.outText());
        // Text output is one line per warning, plus OK when the exit code is 0.
        QCOMPARE(out.size(), places.size() + (exitCode == 0 ? 1 : 0));
        QCOMPARE(out.constLast() == QLatin1String("OK"), exitCode == 0);
    }
}

// A table cut off after its root element is reported as a single finding on stdout naming the
// table, with exit 1 like any other failed check.
void TstCli::checkUnreadableFile()
{
    ProjectFixture project;
    project.writeAccess(QStringLiteral("<EtherNetIP_to_Modbus>"));
    const auto run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.outText()).size(), 1);
    QVERIFY2(run.outText().startsWith(project.path() + QStringLiteral("/ModbusM_SetAccess.xml: ")), run.out.constData());
}

// A full disk behind stdout is an error of writing, not a silent OK.
void TstCli::checkOutputCannotBeWritten()
{
    // Every write to /dev/full fails as on a full disk. Systems without it skip the test.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("this system has no /dev/full");
    ProjectFixture project;
    writeGoodProject(project);
    // Both the --strict text output and the --json output must notice the failed write and exit 3
    // with one line on stderr.
    for (const char *option : {"--strict", "--json"}) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(CliProcess::program(), {QStringLiteral("check"), project.path(), QLatin1String(option)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 3);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(lines(err).size(), 1);
        QVERIFY2(err.startsWith(QStringLiteral("qx7240-cli: the output cannot be written")), qPrintable(err));
    }
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
