// qx7240-cli probe as a process, against a Modbus RTU slave on the far end
// of a pseudo-terminal pair: what the slave answers, how the answer and its
// failures are shown, and the exit codes.

#include "support/ProbeRow.h"
#include "cli/CliProcess.h"
#include "support/PtyModbusSlave.h"

#include "access/AccessFile.h"
#include "comm/ParGenFile.h"
#include "foundation/Project.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using CliProcess::lines;
using CliProcess::Run;

namespace {

// The pseudo-terminal slave answers only to this address, which is why the read row for slave 8
// gets no answer.
constexpr int SlaveId = 7;

}  // namespace

class TstCliProbe : public QObject {
    Q_OBJECT

private slots:
    // init runs before each test function: it rewrites the project files and starts a new slave,
    // so register values and request counts never carry over from another test.
    void init();
    void cleanup();
    void reads_data();
    void reads();
    void writeReachesTheSlave();
    void jsonOfARead();
    void refusals_data();
    void refusals();
    void deviceThatCannotBeOpened();

private:
    Run probe(const QStringList &args) const;

    QTemporaryDir m_folder;
    QString m_project;
    std::unique_ptr<PtyModbusSlave> m_slave;
};

void TstCliProbe::init()
{
    QVERIFY(m_folder.isValid());
    m_project = m_folder.filePath(QStringLiteral("line3"));
    QVERIFY(QDir().mkpath(m_project));
    const Project project = Project::fromFolder(m_project);
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::MODBUS_MASTER_BAUDRATE] = "4";  // 19200
    set[ParGenPar::MODBUS_MASTER_PARITY] = "2";    // EVEN
    // The 200 ms time-out keeps the absent-slave case short and appears in both the Line text and
    // the no-answer text.
    set[ParGenPar::MODBUS_MASTER_TIMEOUT] = "200";
    AccessTable table;
    // probeRow takes slave, type, address and count, as the expected request lines in reads_data
    // show: slave 7, Holding Register, address 10, count 3 becomes "function 3, address 10, count
    // 3".
    AccessRow disabled = probeRow("7", "Coil Status", "5", "10");
    disabled.enable = "N";
    // Read rows: 1 reads registers 10 to 12, 3 asks for an address the slave refuses, 4 targets
    // absent slave 8, and 5 has a blank count, which is refused before anything is sent.
    table.read = {probeRow("7", "Holding Register", "10", "3"), disabled,
                  probeRow("7", "Input Register", "1000", "2"), probeRow("8", "Holding Register", "0", "1"),
                  probeRow("7", "Holding Register", "0", "")};
    // Write row 1 covers two holding registers from 20 and write row 2 four coils from 6.
    table.write = {probeRow("7", "Holding Register", "20", "2"), probeRow("7", "Coil Status", "6", "4")};
    QString error;
    QVERIFY2(writeParGenFile(project.parameterFile(), set, &error), qPrintable(error));
    QVERIFY2(saveAccessFile(project.accessFile(), table, &error), qPrintable(error));

    m_slave = std::make_unique<PtyModbusSlave>(SlaveId);
    QVERIFY2(m_slave->start(&error), qPrintable(error));
    // Coils 5 to 14 take the mask's bits from the least significant one: 1,0,0,1,1,0,0,0,1,1,
    // exactly the values the coil case expects to read back.
    for (int i = 0; i < 10; ++i)
        m_slave->setCoil(5 + i, (0b1100011001 >> i) & 1);
    // Register 11 is left unset and is expected as 0; 0xFFFF in register 12 shows the value
    // printed unsigned, as 65535.
    m_slave->setHoldingRegister(10, 0x1234);
    m_slave->setHoldingRegister(12, 0xFFFF);
}

void TstCliProbe::cleanup()
{
    // Destroying the slave after each test frees its pseudo-terminal before init opens a new one.
    m_slave.reset();
}

Run TstCliProbe::probe(const QStringList &args) const
{
    // Every call names the project folder and the slave's device path first, so each case only
    // adds its own options.
    return CliProcess::run(QStringList{"probe", m_project, "--serial", m_slave->devicePath()} + args);
}

// Row numbers count from 1 in their list; the disabled row 2 is sent too.
void TstCliProbe::reads_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");

    // %1 stands for the device path, which reads fills in when the slave exists.
    const QString line = QStringLiteral("Line: %1, 19200 baud, parity EVEN, 1 Stop Bit, time-out 200 ms");
    QTest::newRow("holding registers")
        << "1" << 0
        << QStringList{"Request: Slave 7, function 3 (Holding Register), address 10, count 3", line,
                       "Answer: The slave answered.", "10     0x1234  4660", "11     0x0000  0",
                       "12     0xFFFF  65535"};
    // Ten coils starting at 5 span two bytes of the answer, 8 bits in the first and 2 in the
    // second, so the unpacking must cross the byte boundary.
    QTest::newRow("coils across a byte, disabled row")
        << "2" << 0
        << QStringList{"Request: Slave 7, function 1 (Coil Status), address 5, count 10", line,
                       "Answer: The slave answered.", "5      1", "6      0", "7      0", "8      1", "9      1",
                       "10     0", "11     0", "12     0", "13     1", "14     1"};
    // An exception answer and a missing answer both exit with 1, yet the request and line are
    // still printed.
    QTest::newRow("illegal address")
        << "3" << 1
        << QStringList{"Request: Slave 7, function 4 (Input Register), address 1000, count 2", line,
                       "Answer: The slave answered with exception 2: illegal data address."};
    QTest::newRow("absent slave") << "4" << 1
                                  << QStringList{"Request: Slave 8, function 3 (Holding Register), address 0, count 1",
                                                 line, "Answer: No answer within the time-out of 200 ms."};
}

void TstCliProbe::reads()
{
    QFETCH(QString, row);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    const Run run = probe({"--read", row});
    // Standard error stays empty even on exit 1: a failed answer is reported on standard output.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, exitCode);
    out[1] = out.at(1).arg(m_slave->devicePath());
    QCOMPARE(lines(run.outText()), out);
}

void TstCliProbe::writeReachesTheSlave()
{
    // Values may be written in hex or decimal and with a space after the comma; the request line
    // prints them in decimal, 0x1234 as 4660.
    Run run = probe({"--write", "1", "--values", "0x1234, 7", "--yes"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(lines(run.outText()).constFirst(),
             QStringLiteral("Request: Slave 7, function 16 (Holding Register), address 20, count 2, values 4660, 7"));
    QCOMPARE(m_slave->holdingRegister(20), quint16(0x1234));
    QCOMPARE(m_slave->holdingRegister(21), quint16(7));

    run = probe({"--write", "2", "--values", "1,0,1,1", "--yes"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(m_slave->coil(6) && !m_slave->coil(7) && m_slave->coil(8) && m_slave->coil(9));
    // Two requests mean each write was sent once; byte 1 of an RTU frame, after the slave address,
    // is the function code, and 15 is the Modbus code for writing multiple coils.
    QCOMPARE(m_slave->requestCount(), 2);
    QCOMPARE(int(quint8(m_slave->requests().at(1).at(1))), 15);
}

void TstCliProbe::jsonOfARead()
{
    const Run run = probe({"--read", "3", "--json"});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
    // toBool(true) makes an absent "ok" key count as true, so this check fails unless the output
    // really says false.
    QCOMPARE(doc.value("ok").toBool(true), false);
    QCOMPARE(doc.value("list").toString(), QStringLiteral("read"));
    QCOMPARE(doc.value("row").toInt(), 3);
    const QJsonObject request = doc.value("request").toObject();
    QCOMPARE(request.value("function").toInt(), 4);
    QCOMPARE(request.value("address").toInt(), 1000);
    // JSON gives the parity as one letter, "E", where the text says EVEN.
    QCOMPARE(doc.value("line").toObject().value("parity").toString(), QStringLiteral("E"));
    const QJsonObject answer = doc.value("answer").toObject();
    QCOMPARE(answer.value("status").toString(), QStringLiteral("exception"));
    QCOMPARE(answer.value("exceptionCode").toInt(), 2);
    QCOMPARE(answer.value("exceptionMeaning").toString(), QStringLiteral("illegal data address"));

    const Run ok = probe({"--read", "1", "--json"});
    QCOMPARE(ok.exitCode, 0);
    // JSON values are plain numbers, with 0xFFFF read as 65535 and not as -1.
    QCOMPARE(QJsonDocument::fromJson(ok.out).object().value("answer").toObject().value("values").toArray(),
             (QJsonArray{0x1234, 0, 0xFFFF}));
}

// Nothing is sent and nothing printed on standard output.
void TstCliProbe::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    // The read list has 5 rows, so row 6 is refused by a message that names the access file, with
    // %1 replaced by the project folder in refusals.
    QTest::newRow("row past the list") << QStringList{"--read", "6"} << 1
                                       << "%1/ModbusM_SetAccess.xml: the read list has 5 rows; there is no row 6";
    QTest::newRow("blank NPoint") << QStringList{"--read", "5"} << 1
                                  << "[Modbus Read] Row 5 cannot be sent: NPoint is blank.";
    // Write row 1 covers two registers and needs two values; a wrong count or a coil value above 1
    // is a command-line error with exit 2, while a row that cannot be sent exits with 1.
    QTest::newRow("too few values") << QStringList{"--write", "1", "--values", "1", "--yes"} << 2
                                    << "probe: --values: 2 values are needed, 1 were typed. (see 'qx7240-cli probe --help')";
    QTest::newRow("coil value 2") << QStringList{"--write", "2", "--values", "1,2,0,0", "--yes"} << 2
                                  << "probe: --values: \"2\" is not a value from 0 to 1. (see 'qx7240-cli probe --help')";
}

void TstCliProbe::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Run run = probe(args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    // The whole of standard error is compared, so each refusal must print exactly one line with
    // the program prefix.
    QCOMPARE(run.err, QStringLiteral("qx7240-cli: %1\n").arg(err.contains("%1") ? err.arg(m_project) : err));
    // Zero requests at the slave shows every refusal happens before anything is sent on the line.
    QCOMPARE(m_slave->requestCount(), 0);
}

void TstCliProbe::deviceThatCannotBeOpened()
{
    // The device path points to a file that does not exist inside the temporary folder, so opening
    // the port fails: exit 3 and an error line that starts with the device path.
    const QString device = m_folder.filePath(QStringLiteral("no-such-port"));
    const Run run = CliProcess::run({"probe", m_project, "--serial", device, "--read", "1"});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: %1: ").arg(device)), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TstCliProbe)
#include "tst_cli_probe.moc"
