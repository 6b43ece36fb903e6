// The simulator program as a user runs it: command line, log, replies.

#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

namespace {

// Upper bound, in milliseconds, for each wait on the process, its output or a datagram.
constexpr int WaitMs = 5000;

QString program()
{
    // The executable's path is fixed at build time through the QX7240_SIM_PATH macro.
    return QStringLiteral(QX7240_SIM_PATH);
}

}  // namespace

class TestSimulatorProgram : public QObject {
    Q_OBJECT
private slots:
    void answersAndLogsInHex();
    void refusesBadArguments_data();
    void refusesBadArguments();
};

void TestSimulatorProgram::answersAndLogsInHex()
{
    QProcess sim;
    // Port 0 lets the system choose a free port, and the first line of output reports the one
    // chosen.
    sim.start(program(), {QStringLiteral("--address"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(sim.waitForStarted(WaitMs));
    QVERIFY(QTest::qWaitFor([&] { return sim.canReadLine(); }, WaitMs));
    const QString first = QString::fromUtf8(sim.readLine()).trimmed();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$")).match(first);
    QVERIFY2(m.hasMatch(), qPrintable(first));
    const auto port = quint16(m.captured(1).toUInt());

    QUdpSocket client;
    QVERIFY(client.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const QHostAddress host(QStringLiteral("127.0.0.1"));
    // The first datagram back must be B4 01, so B3 01 is not answered ahead of it. The reply must
    // come from the port the simulator listens on.
    client.writeDatagram(QByteArray::fromHex("B301"), host, port);
    client.writeDatagram(QByteArray::fromHex("B4"), host, port);
    QVERIFY(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, WaitMs));
    const QNetworkDatagram reply = client.receiveDatagram();
    QCOMPARE(reply.data(), QByteArray::fromHex("B401"));
    QCOMPARE(reply.senderPort(), int(port));

    QString log;
    // Output may arrive in pieces, so it is collected until three lines are in: two received
    // datagrams and one sent reply.
    QVERIFY(QTest::qWaitFor([&] {
        log += QString::fromUtf8(sim.readAll());
        return log.count(QLatin1Char('\n')) >= 3;
    }, WaitMs));
    // Each log line shows the direction arrow, the peer as address:port, the byte count in
    // brackets and the bytes in spaced hex.
    const QString from = QStringLiteral("127.0.0.1:%1").arg(client.localPort());
    QVERIFY2(log.contains(QStringLiteral("<- %1 [2] B3 01").arg(from)), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("<- %1 [1] B4").arg(from)), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("-> %1 [2] B4 01").arg(from)), qPrintable(log));

    // The simulator keeps serving until it is killed.
    sim.kill();
    QVERIFY(sim.waitForFinished(WaitMs));
}

// Every refused argument set must end the process with exit code 2 and write something on standard
// error.
void TestSimulatorProgram::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("not an address") << QStringList{"--address", "nowhere"} << 2;
    QTest::newRow("port too large") << QStringList{"--address", "127.0.0.1", "--port", "70000"} << 2;
    QTest::newRow("port not a number") << QStringList{"--address", "127.0.0.1", "--port", "x"} << 2;
}

void TestSimulatorProgram::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QProcess sim;
    sim.start(program(), arguments);
    QVERIFY(sim.waitForFinished(WaitMs));
    QCOMPARE(sim.exitCode(), exitCode);
    QVERIFY(!sim.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(TestSimulatorProgram)
#include "tst_qx7240_sim.moc"
