// qx7240-sim --banks as an integrator runs it on a desk: a compiled project
// against a Modbus slave on a pseudo-terminal pair, watched through the
// printed process images and the UDP commands on loopback.

#include "SimulatorRun.h"

#include "image/BankLayout.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {

// Longer than SimulatorRun's wait, for checks that need several poll cycles, such as the absent
// slave's third time-out.
constexpr int WaitMs = 15000;

// Turns hex text such as "B60200" into the command bytes sent or compared.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

}  // namespace

// Every test gets a fresh temporary project, a prepared run and a bound client socket from init;
// the simulator itself is launched by each test.
class TestBankSimulator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runsTheProjectAgainstTheSlave();
    void refusesAnInconsistentSet();
    void refusesWhatItCannotRun_data();
    void refusesWhatItCannotRun();

private:
    // Sends a command and returns the simulator's reply (empty after the wait).
    QByteArray ask(const QByteArray &command);
    // Hex of bytes first to last of the newest whole dump, space separated; indices past the dump
    // are dropped, so the text is empty before any dump.
    QString valuesOf(const QString &area, int first, int last);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimulatorRun> m_run;
    QUdpSocket m_client;
};

void TestBankSimulator::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The project folder sits inside the temporary directory, so cleanup removes everything the
    // test wrote.
    m_run = std::make_unique<SimulatorRun>(m_dir->filePath(QStringLiteral("line3")));
    QString error;
    QVERIFY2(m_run->prepare(&error), qPrintable(error));
    // Port 0 lets the system choose the client's port; the simulator's replies come back to it.
    QVERIFY(m_client.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
}

void TestBankSimulator::cleanup()
{
    // The socket closes first, then the SimulatorRun destructor kills the simulator, and only then
    // is the folder it used removed.
    m_client.close();
    m_run.reset();
    m_dir.reset();
}

QByteArray TestBankSimulator::ask(const QByteArray &command)
{
    // Drops stale datagrams so the reply returned belongs to this command, not to an earlier one.
    while (m_client.hasPendingDatagrams())
        m_client.receiveDatagram();
    m_client.writeDatagram(command, m_run->host(), m_run->port());
    // An empty reply on time-out makes the callers' QTRY checks ask again.
    if (!QTest::qWaitFor([&] { return m_client.hasPendingDatagrams(); }, WaitMs))
        return {};
    return m_client.receiveDatagram().data();
}

QString TestBankSimulator::valuesOf(const QString &area, int first, int last)
{
    const QList<SimulatorRun::DumpedByte> dump = m_run->lastDump(area);
    QByteArray bytes;
    for (int b = first; b <= last && b < dump.size(); ++b)
        bytes.append(char(dump[b].value));
    return QString::fromLatin1(bytes.toHex(' '));
}

void TestBankSimulator::runsTheProjectAgainstTheSlave()
{
    QString error;
    // Output bytes 2..5 go to holding registers 200 and 201.
    QVERIFY2(m_run->start(QStringLiteral("00 00 ca fe\n12 34 # registers 200, 201\n"), &error), qPrintable(error));
    PtyModbusSlave &slave = m_run->slave();

    // The write reached the slave, the reads reached the input image.
    QTRY_VERIFY_WITH_TIMEOUT(slave.holdingRegister(200) == 0xCAFE && slave.holdingRegister(201) == 0x1234, WaitMs);
    // Byte 4 carries coils 1 0 1 1 0 in bits 2..6: bits 2, 4 and 5 give 0x04 + 0x10 + 0x20 = 0x34.
    QTRY_COMPARE_WITH_TIMEOUT(valuesOf(QStringLiteral("input"), 0, 4), QStringLiteral("01 02 03 04 34"), WaitMs);
    // The absent slave's read is in error after its third time-out: the diagnostic byte says so.
    QTRY_COMPARE_WITH_TIMEOUT(valuesOf(QStringLiteral("input"), 15, 15), QStringLiteral("01"), WaitMs);

    // Indexing up to 15 relies on the check above, which only passed once a whole dump reached
    // byte 15.
    const QList<SimulatorRun::DumpedByte> input = m_run->lastDump(QStringLiteral("input"));
    QCOMPARE(input[0].names, QStringLiteral("Modbus Read row 1"));
    QCOMPARE(input[4].names, QStringLiteral("Modbus Read row 2"));
    QCOMPARE(input[6].names, QStringLiteral("Modbus Read row 3"));
    QCOMPARE(input[15].names, QStringLiteral("Diagnostic byte"));
    QCOMPARE(input[8].names, QStringLiteral("free"));
    const QList<SimulatorRun::DumpedByte> output = m_run->lastDump(QStringLiteral("output"));
    QCOMPARE(output.size(), 8);
    QCOMPARE(output[2].names, QStringLiteral("Modbus Write row 1"));
    QCOMPARE(valuesOf(QStringLiteral("output"), 0, 7), QStringLiteral("00 00 ca fe 12 34 00 00"));

    // B2: errors for the absent slave's poll only.
    QList<quint32> counters;
    // Asked again until the reply holds 1024 counters and index 2, for poll 3, has reached 3;
    // counters are indexed by poll minus one.
    QTRY_VERIFY_WITH_TIMEOUT((counters = errorCountersOf(ask(hex("B2")))).size() == 1024 && counters[2] >= 3, WaitMs);
    QCOMPARE(counters[0], 0u);
    QCOMPARE(counters[1], 0u);
    QCOMPARE(counters[3], 0u);
    // Counters 4 to 1023 belong to no poll of this project and must stay zero.
    QVERIFY(std::all_of(counters.cbegin() + 4, counters.cend(), [](quint32 c) { return c == 0; }));
    QVERIFY(slave.requestCount() > 0);

    // The output file changed: the slave gets the new values.
    QFile file(m_run->outputFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Six raw bytes this time, giving registers 200 = 7 and 201 = 8.
    file.write(QByteArray::fromHex("000000070008"));  // binary this time
    file.close();
    QTRY_VERIFY_WITH_TIMEOUT(slave.holdingRegister(200) == 7 && slave.holdingRegister(201) == 8, WaitMs);

    // B1 disables poll 2 (the coils); B0 reports it.
    QByteArray status(130, '\0');
    // A 130-byte B1 datagram, all zero but its first two bytes, sent without ask; B0 is then asked
    // until its reply starts B0 02 00.
    status[0] = char(0xB1);
    status[1] = 0x02;
    m_client.writeDatagram(status, m_run->host(), m_run->port());
    QTRY_COMPARE_WITH_TIMEOUT(ask(hex("B0")).left(3), hex("B00200"), WaitMs);
    // Once every other read went out twice more, no coil read follows any more:
    // one that was on the line when B1 came is the last.
    const int inputReads = m_run->answered(4);
    // Two more input-register reads let a coil read already under way finish before the coil count
    // is taken.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= inputReads + 2, WaitMs);
    const int coilReads = m_run->answered(1);
    const int later = m_run->answered(4);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= later + 5, WaitMs);
    // Five more input-register reads with an unchanged coil count show poll 2 is no longer sent.
    QCOMPARE(m_run->answered(1), coilReads);

    // Enabled again with B6 (0 = enable), it is sent again.
    m_client.writeDatagram(hex("B60200"), m_run->host(), m_run->port());
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(1) > coilReads, WaitMs);
    // After the B6 datagram, B0 reports 00 00 in its second and third bytes.
    QCOMPARE(ask(hex("B0")).left(3), hex("B00000"));

    // The transparent mode is kept as set.
    m_client.writeDatagram(hex("B301"), m_run->host(), m_run->port());
    QTRY_COMPARE_WITH_TIMEOUT(ask(hex("B4")), hex("B401"), WaitMs);
}

void TestBankSimulator::refusesAnInconsistentSet()
{
    const QString bank1 = m_run->binFolder() + QStringLiteral("/bank1.bin");
    QFile file(bank1);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flipping the lowest bit always changes the byte, so the stored checksum no longer matches.
    bytes[BankLayout::ChecksumOffset] = char(bytes[BankLayout::ChecksumOffset] ^ 0x01);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QProcess sim;
    sim.start(QStringLiteral(QX7240_SIM_PATH), {QStringLiteral("--banks"), m_run->binFolder(),
                                               QStringLiteral("--serial"), m_run->slave().devicePath(),
                                               QStringLiteral("--address"), QStringLiteral("127.0.0.1"),
                                               QStringLiteral("--port"), QStringLiteral("0")});
    // Exit code 1, stderr naming the file's checksum, nothing on stdout and no request at the
    // slave show the simulator refused before polling.
    QVERIFY(sim.waitForFinished(WaitMs));
    QCOMPARE(sim.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("bank1.bin checksum")), qPrintable(err));
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    QCOMPARE(m_run->slave().requestCount(), 0);
}

void TestBankSimulator::refusesWhatItCannotRun_data()
{
    // Each row gives the arguments, the expected exit code and a text stderr must contain.
    QTest::addColumn<QStringList>("arguments");  // BIN and PTY stand for the run's folder and device
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Address and port shared by every row, so each row fails for its own reason only.
    const QStringList local{"--address", "127.0.0.1", "--port", "0"};
    // Rows with argument errors expect exit code 2; the folder and device failures below expect 1.
    QTest::newRow("banks without serial") << QStringList{"--banks", "BIN"} + local << 2 << "--serial";
    QTest::newRow("serial without banks") << QStringList{"--serial", "PTY"} + local << 2 << "--banks";
    QTest::newRow("dump without banks") << QStringList{"--dump-every", "1"} + local << 2 << "--banks";
    QTest::newRow("dump every 0 s") << QStringList{"--banks", "BIN", "--serial", "PTY", "--dump-every", "0"} + local
                                    << 2 << "--dump-every";
    QTest::newRow("dump every x s") << QStringList{"--banks", "BIN", "--serial", "PTY", "--dump-every", "x"} + local
                                    << 2 << "--dump-every";
    // "--bank" is not an option; the message need only contain "bank".
    QTest::newRow("unknown option") << QStringList{"--bank", "BIN"} + local << 2 << "bank";
    QTest::newRow("no banks in the folder") << QStringList{"--banks", "EMPTY", "--serial", "PTY"} + local << 1
                                            << "no bank.bin";
    QTest::newRow("no such serial device") << QStringList{"--banks", "BIN", "--serial", "NODEVICE"} + local << 1
                                           << "NODEVICE";
}

void TestBankSimulator::refusesWhatItCannotRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // EMPTY is a folder that exists but holds no banks; NODEVICE is a path that is never created.
    const QString empty = m_dir->filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    const QString noDevice = m_dir->filePath(QStringLiteral("no-such-tty"));
    // Placeholders are replaced in the fetched copy, since the folder and device only exist at run
    // time.
    for (QString &argument : arguments) {
        if (argument == QLatin1String("BIN"))
            argument = m_run->binFolder();
        else if (argument == QLatin1String("PTY"))
            argument = m_run->slave().devicePath();
        else if (argument == QLatin1String("EMPTY"))
            argument = empty;
        else if (argument == QLatin1String("NODEVICE"))
            argument = noDevice;
    }
    // The expected text names the device path, so its placeholder is replaced too.
    message.replace(QLatin1String("NODEVICE"), noDevice);

    QProcess sim;
    sim.start(QStringLiteral(QX7240_SIM_PATH), arguments);
    QVERIFY(sim.waitForFinished(WaitMs));
    // NormalExit tells a refusal apart from a crash, which would also end the process.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), exitCode);
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestBankSimulator)
#include "tst_bank_simulator.moc"
