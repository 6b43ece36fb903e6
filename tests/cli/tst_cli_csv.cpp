// qx7240-cli export-csv and import-csv as a process: the round trip through
// a CSV file, appending, and refusals that leave the access file untouched.

#include "access/AccessFile.h"
#include "image/ProjectFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Run is what one child process left behind; exitCode stays -1 when the child timed out or did not
// exit normally, so a test that compares it with 0, 1, 2 or 3 fails in those cases instead of
// passing on empty output.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Cli starts the binary under the folder named by QX_BINARY_DIR and waits up to 30 seconds; on a
// timeout it kills the child and waits again so no process outlives the test, then returns the
// default Run with empty out and err.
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
    // An exit by crash or kill is reported as -1 because QProcess::exitCode carries no meaning
    // then; both streams are decoded with the local 8-bit codec.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte of the buffer was written, so a short write
    // counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// requestRow gives row i values that differ from row to row: i = 0 gives Enable N (0 % 3 is 0),
// Slave ID 1, Address 0, Position 0, while i = 4 gives Enable Y, Slave ID 5, Address 40, Position
// 16; On Change and Force F16 are filled only for the write list and stay empty for the read list.
AccessRow requestRow(AccessList list, int i, const QString &mnemonic)
{
    AccessRow row;
    row.enable = i % 3 ? QStringLiteral("Y") : QStringLiteral("N");
    row.slaveId = QString::number(i + 1);
    row.type = QStringLiteral("Holding Register");
    row.address = QString::number(i * 10);
    row.nPoint = QStringLiteral("2");
    row.pollTime = QStringLiteral("1000");
    row.onChange = list == AccessList::Write ? QStringLiteral("Y") : QString();
    row.maxError = QStringLiteral("3");
    row.position = QString::number(i * 4);
    row.swap = QStringLiteral("N");
    row.swapWord = QStringLiteral("N");
    row.forceF16 = list == AccessList::Write ? QStringLiteral("N") : QString();
    row.mnemonic = mnemonic;
    return row;
}

// Each mnemonic covers one CSV case: the separator inside a field, quotes inside a field, an
// embedded line break, non-ASCII text, and a field that needs no quoting; the list's size, 5, is
// also the number of rows in each list.
const QStringList Mnemonics = {QStringLiteral("semi;colon"), QStringLiteral("say \"hi\""),
                               QStringLiteral("two\nlines"), QStringLiteral("Débit €"), QStringLiteral("plain")};

// Both lists get the same five mnemonics, so the read export and the write export each carry every
// quoting case.
AccessTable sampleTable()
{
    AccessTable table;
    for (int i = 0; i < Mnemonics.size(); ++i) {
        table.read.append(requestRow(AccessList::Read, i, Mnemonics.at(i)));
        table.write.append(requestRow(AccessList::Write, i, Mnemonics.at(i)));
    }
    return table;
}

// The read list's title row, with the trailing semicolon and CRLF that the exported lines checked
// in exportThenImportGivesTheSameFile also end with; the refusal cases put it in front of their
// rows.
const QByteArray ReadTitles =
    "Enable;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Swap;Swap Word;Mnemonic;\r\n";

}  // namespace

class TstCliCsv : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exportThenImportGivesTheSameFile();
    void appendAddsAfterTheLastRow();
    void importRefusalsWriteNothing_data();
    void importRefusalsWriteNothing();
    void exportRefusesAnIncompleteAccessFile();

private:
    // init recreates the project before every test function, so no test sees another's changes;
    // m_original holds the access file's bytes right after init saved it and is the reference that
    // shows a command changed nothing.
    std::unique_ptr<ProjectFixture> m_project;
    QByteArray m_original;
};

void TstCliCsv::init()
{
    m_project = std::make_unique<ProjectFixture>();
    QVERIFY(m_project->isValid());
    // Both counts are 64; the refused-rows case, which expects Position to be between 0 and 63,
    // depends on this.
    m_project->writeParGen(parGenDocument({{"MODBUS_MASTER_NB_IN", "64"}, {"MODBUS_MASTER_NB_OUT", "64"}}));
    QString error;
    QVERIFY2(saveAccessFile(m_project->project().accessFile(), sampleTable(), &error), qPrintable(error));
    m_original = fileBytes(m_project->project().accessFile());
    QVERIFY(!m_original.isEmpty());
}

void TstCliCsv::exportThenImportGivesTheSameFile()
{
    const QString dir = m_project->path();
    // Each pass exports one list and imports it straight back; since the import replaces that list
    // with its own export, the access file must equal m_original after each pass, not only at the
    // end.
    for (const QString &list : {QStringLiteral("read"), QStringLiteral("write")}) {
        const QString csv = dir + QStringLiteral("/%1.csv").arg(list);
        Run run = Cli({"export-csv", dir, list, csv});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        // A field holding the separator is quoted, and a quote inside a field is doubled, so say
        // "hi" is written as "say ""hi""".
        QVERIFY(fileBytes(csv).contains(";\"semi;colon\";\r\n"));
        QVERIFY(fileBytes(csv).contains(";\"say \"\"hi\"\"\";\r\n"));
        // Replacing the list with its own export leaves the file as it was.
        run = Cli({"import-csv", dir, list, csv});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(fileBytes(m_project->project().accessFile()), m_original);
    }
}

void TstCliCsv::appendAddsAfterTheLastRow()
{
    const QString dir = m_project->path();
    const QString csv = dir + QStringLiteral("/more.csv");
    // This file differs from an export: it starts with a UTF-8 byte order mark, uses commas,
    // quotes a title, has no Enable, Swap or Swap Word column, and quotes a field that holds a
    // comma; the test requires the import to accept all of this and to fill Enable with Y and both
    // swaps with N, as the expected row below shows.
    QVERIFY(writeFile(csv, "\xEF\xBB\xBF\"Slave ID\",Type,Address,NPoint,Poll Time,Max Error,Position,"
                           "Start Bit,Mnemonic\r\n9,Coil Status,1,8,100,0,40,3,\"comma, inside\"\r\n"));
    const Run run = Cli({"import-csv", dir, "read", csv, "--append", "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(json.value("ok").toBool(), true);
    // imported counts the rows read from the CSV (1) and rows the list's new total: the 5 rows
    // from init plus 1 gives 6.
    QCOMPARE(json.value("imported").toInt(), 1);
    QCOMPARE(json.value("rows").toInt(), Mnemonics.size() + 1);
    const AccessLoad load = loadAccessFile(m_project->project().accessFile());
    QVERIFY(load.loaded());
    AccessTable expected = sampleTable();
    // added leaves On Change and Force F16 empty like the read rows from requestRow, and takes its
    // bit from the Start Bit column, which the sample rows never set.
    AccessRow added;
    added.enable = "Y";
    added.slaveId = "9";
    added.type = "Coil Status";
    added.address = "1";
    added.nPoint = "8";
    added.pollTime = "100";
    added.maxError = "0";
    added.position = "40";
    added.bit = "3";
    added.swap = "N";
    added.swapWord = "N";
    added.mnemonic = "comma, inside";
    expected.read.append(added);
    // Comparing the whole table also shows that the write list and the five earlier read rows are
    // unchanged and that the new row was placed last.
    QCOMPARE(load.value.table, expected);
}

void TstCliCsv::importRefusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("extraArgs");
    QTest::addColumn<QByteArray>("csv");  // nothing: no file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");  // a part of the error line
    // good is a valid read row in the column order of ReadTitles, with Start Bit left empty.
    const QByteArray good = "Y;1;Holding Register;0;2;1000;3;0;;N;N;ok;\r\n";
    QTest::newRow("refused rows")
        << QStringList() << ReadTitles + good + "Y;1;Holding Regs;0;2;1000;3;0;;N;N;x;\r\n"
                                + "Y;2;Holding Register;0;2;1000;3;80;;N;N;x;\r\n"
        << 1
        << QStringList{"Error line 3!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register "
                       "or Input Register",
                       "Error line 4!! [Modbus Read] Position must be between 0 and 63"}
        << "Nothing was imported: 2 rows were refused.";
    // 510 rows added to the 5 already in the read list would make 515, more than 512, so the
    // append is refused as a whole before any row is written.
    QByteArray many = ReadTitles;
    for (int i = 0; i < 510; ++i)
        many += good;
    QTest::newRow("append past 512 rows")
        << QStringList{"--append"} << many << 1 << QStringList()
        << "The list holds 5 rows; with the 510 rows imported it would pass the 512 rows a list holds.";
    // A blank first line and an absent file both exit with 3, while refused rows and the row limit
    // exit with 1.
    QTest::newRow("no title row") << QStringList() << QByteArray("\r\n") << 3 << QStringList()
                                  << "has no title row: its first line is blank.";
    QTest::newRow("missing file") << QStringList() << QByteArray() << 3 << QStringList()
                                  << "could not be read: the file does not exist";
}

void TstCliCsv::importRefusalsWriteNothing()
{
    QFETCH(QStringList, extraArgs);
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    const QString path = m_project->path() + QStringLiteral("/in.csv");
    if (!csv.isEmpty())
        QVERIFY(writeFile(path, csv));
    const Run run = Cli(QStringList{"import-csv", m_project->path(), "read", path} + extraArgs);
    QCOMPARE(run.exitCode, exitCode);
    // Standard output is compared line by line with empty lines dropped, so the refused-rows case
    // must print exactly its two row errors and every other case nothing.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), out);
    // Only the program prefix and the expected fragment are fixed; the rest of the error line may
    // vary.
    QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ")) && run.err.contains(err), qPrintable(run.err));
    // The byte comparison is the point of every row: a refused import leaves the access file
    // exactly as init wrote it.
    QCOMPARE(fileBytes(m_project->project().accessFile()), m_original);
}

void TstCliCsv::exportRefusesAnIncompleteAccessFile()
{
    // The single row carries only Slave_ID, so every other attribute the export needs is absent.
    m_project->writeAccess(QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"1\"/>"
                                          "</Modbus_Read></EtherNetIP_to_Modbus>"));
    const QString csv = m_project->path() + QStringLiteral("/out.csv");
    const Run run = Cli({"export-csv", m_project->path(), "read", csv});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("lacks the attribute")), qPrintable(run.err));
    // A refused export must leave no CSV file behind, not even a partial one.
    QVERIFY(!QFile::exists(csv));
}

QTEST_GUILESS_MAIN(TstCliCsv)
#include "tst_cli_csv.moc"
