// qx7240-cli as a process: its commands on a good and a broken project.

#include "image/ProjectFixture.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run Cli(const QStringList &args)
{
    QProcess process;
    process.start(qEnvironmentVariable("QX_BINARY_DIR") + QStringLiteral("/cli/qx7240-cli"), args);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QStringList Lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void writeGoodProject(const ProjectFixture &project)
{
    project.writeParGen(parGenDocument({{"PROFINET_IP1", "192"}, {"PROFINET_IP2", "168"}, {"PROFINET_IP3", "0"},
                                    {"PROFINET_IP4", "5"}, {"PROFINET_PORT", "2000"},
                                    {"MODBUS_MASTER_NB_IN", "32"}, {"MODBUS_MASTER_NB_OUT", "64"}}));
    project.writeAccess(accessDocument({readRequestRow({{"NPoint", "10"}})}, {writeRequestRow()}));
}

}  // namespace

class TstCli : public QObject {
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
    void compileGoodProject();
    void compileBrokenProject_data();
    void compileBrokenProject();
    void compileLeavesOutBareDisabledRows();
    void gsdmlGoodProject();
    void gsdmlBrokenProject();
    void checkGoodProject();
    void checkListsEveryFailure();
    void checkUnreadableFile();
    void checkOutputCannotBeWritten();
};

void TstCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("Usage: qx7240-cli");
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("1.817\n");
    QTest::newRow("nothing") << QStringList{} << 2 << QString();
    QTest::newRow("unknown command") << QStringList{"build", "x"} << 2 << QString();
    QTest::newRow("compile without folder") << QStringList{"compile"} << 2 << QString();
    QTest::newRow("gsdml without file") << QStringList{"gsdml", "x"} << 2 << QString();
    QTest::newRow("check with two folders") << QStringList{"check", "x", "y"} << 2 << QString();
}

void TstCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutStart);
    const Run run = Cli(args);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY2(run.out.startsWith(stdoutStart), qPrintable(run.out));
    } else {
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("Usage: qx7240-cli")));
    }
}

void TstCli::compileGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    const Run run = Cli({QStringLiteral("compile"), project.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QCOMPARE(project.binFile(QStringLiteral("bank.bin")).size(), 2048 + 2 * 32);
    QCOMPARE(project.binFile(QStringLiteral("bank1.bin")).size(), 2048);
    QCOMPARE(project.binFile(QStringLiteral("bank2.bin")).size(), 2 * 32);
}

// One line on stderr naming the file, exit 1, the old banks untouched.
void TstCli::compileBrokenProject_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("fileNamed");
    QTest::newRow("malformed parameters") << QStringLiteral("pargen") << QStringLiteral("ParGen.xml");
    QTest::newRow("refused table") << QStringLiteral("access") << QStringLiteral("ModbusM_SetAccess.xml");
    QTest::newRow("no bin folder") << QStringLiteral("bin") << QStringLiteral("bin");
    QTest::newRow("no project folder") << QStringLiteral("folder") << QStringLiteral("nowhere");
    // Only a file that does not exist gives defaults: these are refused.
    QTest::newRow("parameters are a folder") << QStringLiteral("pargen folder") << QStringLiteral("ParGen.xml: not readable as XML: it is a folder");
    QTest::newRow("table is a folder") << QStringLiteral("access folder") << QStringLiteral("ModbusM_SetAccess.xml: it is a folder");
    QTest::newRow("parameters link to a device") << QStringLiteral("pargen device") << QStringLiteral("ParGen.xml: not readable as XML: it is a device");
    // A folder without either project file is no project at all.
    QTest::newRow("no project files") << QStringLiteral("empty") << QStringLiteral("not a configuration project");
    QTest::newRow("file system root") << QStringLiteral("root") << QStringLiteral("/: not a configuration project");
}

void TstCli::compileBrokenProject()
{
    QFETCH(QString, fault);
    QFETCH(QString, fileNamed);
    ProjectFixture project;
    writeGoodProject(project);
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
    const Run run = Cli({QStringLiteral("compile"), folder});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Lines(run.err).size(), 1);
    QVERIFY2(run.err.contains(fileNamed), qPrintable(run.err));
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"}) {
        const QByteArray now = project.binFile(QLatin1String(name));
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
    table.replace(QStringLiteral("</Modbus_Read>"), QStringLiteral("<row Enable=\"N\"/></Modbus_Read>"));
    project.writeAccess(table);
    const Run run = Cli({QStringLiteral("compile"), project.path()});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(project.binFile(QStringLiteral("bank2.bin")).size(), 2 * 32);
}

void TstCli::gsdmlGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    const QString out = project.path() + QStringLiteral("/device.xml");
    const Run run = Cli({QStringLiteral("gsdml"), project.path(), out});
    QCOMPARE(run.exitCode, 0);
    const QByteArray bytes = fileBytes(out);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<?xml"));
    QVERIFY(bytes.contains("Length=\"64\" TextId=\"IDT_Input\""));
    QVERIFY(bytes.contains("Length=\"32\" TextId=\"IDT_Output\""));
}

void TstCli::gsdmlBrokenProject()
{
    ProjectFixture project;
    project.writeParGen(QStringLiteral("<Par_Gen"));
    const QString out = project.path() + QStringLiteral("/device.xml");
    const Run run = Cli({QStringLiteral("gsdml"), project.path(), out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Lines(run.err).size(), 1);
    QVERIFY(run.err.contains(QStringLiteral("ParGen.xml")));
    QVERIFY(!QFile::exists(out));
}

void TstCli::checkGoodProject()
{
    ProjectFixture project;
    writeGoodProject(project);
    const Run run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("OK\n"));
}

// Every failing parameter check in order, then the first failing field of
// each enabled request; disabled requests are not checked.
void TstCli::checkListsEveryFailure()
{
    ProjectFixture project;
    project.writeParGen(parGenDocument({{"PROFINET_IP1", "300"}, {"PROFINET_IP2", "168"}, {"PROFINET_IP3", "0"},
                                    {"PROFINET_IP4", "5"}, {"PROFINET_PORT", "2000"},
                                    {"MODBUS_MASTER_TIMEOUT", "100001"}}));
    project.writeAccess(accessDocument({readRequestRow({{"Slave_ID", "0"}, {"Address", "-1"}}),
                                    readRequestRow({{"Enable", "N"}, {"Slave_ID", "0"}}), readRequestRow()},
                                   {writeRequestRow({{"Address", "65536"}})}));
    const Run run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Lines(run.out),
             (QStringList{QStringLiteral("Error PROFINET!! IP Address 1 must be between 0 and 255"),
                          QStringLiteral("Error Modbus Master!! TimeOut must be between 0 and 100000ms"),
                          QStringLiteral("Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"),
                          QStringLiteral("Error row 1!! [Modbus Write] Address must be between 0 and 65535")}));
}

void TstCli::checkUnreadableFile()
{
    ProjectFixture project;
    project.writeAccess(QStringLiteral("<EtherNetIP_to_Modbus>"));
    const Run run = Cli({QStringLiteral("check"), project.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Lines(run.out).size(), 1);
    QVERIFY2(run.out.startsWith(project.path() + QStringLiteral("/ModbusM_SetAccess.xml: ")), qPrintable(run.out));
}

// A full disk behind stdout is a failure, not a silent OK.
void TstCli::checkOutputCannotBeWritten()
{
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("this system has no /dev/full");
    ProjectFixture project;
    writeGoodProject(project);
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(qEnvironmentVariable("QX_BINARY_DIR") + QStringLiteral("/cli/qx7240-cli"),
                  {QStringLiteral("check"), project.path()});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("cannot be written")));
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
