/*
 * Exercises the ICMP echo support: parseIpv4Text for dotted IPv4 text, SystemIcmpEcho sending echo
 * requests through a chosen socket kind, and PingProgram running an external ping program instead.
 * Failures come back as IcmpEchoError with a kind: BadHost for text that is not a usable address,
 * and NoSocket when no request can be sent. Tests that need a socket skip rather than fail when
 * the system refuses one.
 */
#include "platform/IcmpEcho.h"
#include "platform/SystemIcmpEcho.h"
#include "platform/PingProgram.h"

#include <QtTest>

// The echo client talks to loopback only.
class TestIcmpEcho : public QObject {
    Q_OBJECT
private slots:
    void parseAddress_data();
    void parseAddress();
    void unusableHostRaises_data();
    void unusableHostRaises();
    void loopbackAnswers_data();
    void loopbackAnswers();
    void pingProgramStandsIn_data();
    void pingProgramStandsIn();
    void missingPingProgramRaises();
};

using Kind = SystemIcmpEcho::SocketKind;
Q_DECLARE_METATYPE(SystemIcmpEcho::SocketKind)

void TestIcmpEcho::parseAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("address");

    QTest::newRow("loopback") << "127.0.0.1" << true << quint32(0x7F000001);
    QTest::newRow("extremes") << "0.0.0.255" << true << quint32(0x000000FF);
    QTest::newRow("leading zeros are decimal") << "127.010.00.09" << true << quint32(0x7F0A0009);
    QTest::newRow("above 255") << "127.0.0.256" << false << quint32(0);
    QTest::newRow("four digits") << "127.0.0.0001" << false << quint32(0);
    QTest::newRow("three parts") << "127.0.1" << false << quint32(0);
    QTest::newRow("five parts") << "127.0.0.1.5" << false << quint32(0);
    QTest::newRow("empty part") << "127..0.1" << false << quint32(0);
    QTest::newRow("blank") << "127.0.0. 1" << false << quint32(0);
    QTest::newRow("sign") << "127.0.0.+1" << false << quint32(0);
    QTest::newRow("hex") << "0x7F.0.0.1" << false << quint32(0);
    QTest::newRow("name") << "localhost" << false << quint32(0);
    QTest::newRow("empty") << "" << false << quint32(0);
}

void TestIcmpEcho::parseAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, address);

    quint32 parsed = 0;
    QCOMPARE(parseIpv4Text(text, &parsed), valid);
    if (valid)
        QCOMPARE(parsed, address);
}

void TestIcmpEcho::unusableHostRaises_data()
{
    QTest::addColumn<QString>("host");
    // Host names are never looked up, so "localhost" is refused like malformed text, and the
    // message quotes the text.
    QTest::newRow("name, not looked up") << "localhost";
    QTest::newRow("part above 255") << "127.0.0.300";
    QTest::newRow("typed with a blank") << "127.0.0. 1";
    QTest::newRow("empty boxes") << "...";
}

void TestIcmpEcho::unusableHostRaises()
{
    QFETCH(QString, host);
    SystemIcmpEcho echo;
    try {
        echo.echo(host, std::chrono::milliseconds(400));
        QFAIL("no error raised");
    } catch (const IcmpEchoError &e) {
        QCOMPARE(e.kind(), IcmpEchoError::Kind::BadHost);
        QVERIFY(QString::fromUtf8(e.what()).contains(host));
    }
}

void TestIcmpEcho::loopbackAnswers_data()
{
    QTest::addColumn<SystemIcmpEcho::SocketKind>("kind");
    QTest::addColumn<QString>("host");

    QTest::newRow("first usable socket") << Kind::Auto << "127.0.0.1";
    QTest::newRow("datagram socket") << Kind::Datagram << "127.0.0.1";
    QTest::newRow("raw socket") << Kind::Raw << "127.0.0.1";
    QTest::newRow("raw socket, other loopback address") << Kind::Raw << "127.0.0.2";
}

// Several requests from one client: each reply is matched to its own
// request (a raw socket also sees the requests themselves on loopback).
void TestIcmpEcho::loopbackAnswers()
{
    QFETCH(SystemIcmpEcho::SocketKind, kind);
    QFETCH(QString, host);

    SystemIcmpEcho echo(kind);
    for (int i = 0; i < 3; ++i) {
        int bytes = 0;
        try {
            bytes = echo.echo(host, std::chrono::milliseconds(400));
        } catch (const IcmpEchoError &e) {
            // A system that refuses this socket kind skips the row; any other error fails it.
            if (e.kind() == IcmpEchoError::Kind::NoSocket)
                QSKIP(e.what());
            QFAIL(e.what());
        }
        // The count is the 8-byte ICMP header plus the payload.
        QCOMPARE(bytes, 8 + SystemIcmpEcho::PayloadSize);
    }
}

// Where no ICMP socket may be opened, the system's ping program sends the
// request; stand-ins show how its answers are read.
void TestIcmpEcho::pingProgramStandsIn_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("bytes");  // -1: raises NoSocket
    QTest::addColumn<QString>("waited");
    // In this reply the "bytes from" line gives 1032, which is the 1024 bytes asked for by -s plus
    // the 8-byte header.
    const QByteArray reply = "echo 'PING 127.0.0.1 (127.0.0.1) 1024(1052) bytes of data.'\n"
                             "echo '1032 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.041 ms'\n";
    QTest::newRow("reply") << reply << 400 << 1032 << "1";
    // The wait goes to ping in whole seconds, rounded up, so 400 ms becomes 1 and 2500 ms becomes
    // 3.
    QTest::newRow("reply, wait rounded up") << reply << 2500 << 1032 << "3";
    // An exit of 1 with no reply line reads as zero bytes, not as an error.
    QTest::newRow("no reply") << QByteArray("exit 1\n") << 400 << 0 << "1";
    // The permission message on stderr turns into a NoSocket error carrying that text, and got
    // then keeps -1.
    QTest::newRow("not permitted") << QByteArray("echo 'ping: socket: Operation not permitted' >&2\nexit 2\n")
                                   << 400 << -1 << "1";
}

void TestIcmpEcho::pingProgramStandsIn()
{
    QFETCH(QByteArray, script);
    QFETCH(int, timeoutMs);
    QFETCH(int, bytes);
    QFETCH(QString, waited);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("ping"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script first writes its arguments, joined by spaces, to a file named arguments beside
    // itself, then runs the row's lines.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$*\" > \"$(dirname \"$0\")/arguments\"\n" + script);
    file.close();
    // Without the owner's execute bit the script could not be started as a program.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

    int got = -1;
    try {
        got = PingProgram::echo(program, QStringLiteral("127.0.0.1"), std::chrono::milliseconds(timeoutMs));
    } catch (const IcmpEchoError &e) {
        QCOMPARE(e.kind(), IcmpEchoError::Kind::NoSocket);
        QVERIFY2(QString::fromLocal8Bit(e.what()).contains(QStringLiteral("Operation not permitted")), e.what());
    }
    QCOMPARE(got, bytes);
    QFile arguments(dir.filePath(QStringLiteral("arguments")));
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    // In every row, -n, -c 1, -W with the rounded wait and -s 1024 are passed before the address.
    QCOMPARE(QString::fromLatin1(arguments.readAll()).trimmed(),
             QStringLiteral("-n -c 1 -W %1 -s 1024 127.0.0.1").arg(waited));
}

void TestIcmpEcho::missingPingProgramRaises()
{
    QTemporaryDir dir;
    try {
        // The program path names nothing in an empty directory, and failing to start ping is also
        // reported as NoSocket.
        PingProgram::echo(dir.filePath(QStringLiteral("ping")), QStringLiteral("127.0.0.1"),
                          std::chrono::milliseconds(400));
        QFAIL("no error raised");
    } catch (const IcmpEchoError &e) {
        QCOMPARE(e.kind(), IcmpEchoError::Kind::NoSocket);
    }
}

QTEST_GUILESS_MAIN(TestIcmpEcho)
#include "tst_icmpecho.moc"
