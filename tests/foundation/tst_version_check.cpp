/*
 * Tests the version check, which sends a fixed HTTP/1.0 GET for a version text, parses the reply
 * and compares the number in it with the program's own. Each test gets a fresh LocalHttpServer
 * from init, and cleanup deletes it. The rows set how the server answers (status, length header,
 * silence, refused port) and then run the real check through QtNetworkServices. parseReply is also
 * tested alone on raw bytes, which fixes when a reply counts as incomplete, complete or failed.
 * Both the parser and the full request stop at MaxReplyBytes.
 */
#include "LocalHttpServer.h"

#include "foundation/VersionCheck.h"
#include "platform/qtnetwork/QtNetworkServices.h"

#include <QTest>
#include <QTimer>

using VersionCheck::ParsedReply;

class TstVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checkVersion_data();
    void checkVersion();
    void requestIsHttp10WithFixedHeaders();
    void defaultServerIsTheMakersPort80();
    void parseReply_data();
    void parseReply();
    void silentServerTimesOutWhileEventsRun();
    void oversizedReplyGivesNothing();

private:
    QtNetworkServices m_network;
    LocalHttpServer *m_server = nullptr;
    // Starts as the live server's URL; the refused row swaps in a closed port.
    QUrl m_serverUrl;  // where the check asks
};

void TstVersionCheck::init()
{
    m_server = new LocalHttpServer;
    QVERIFY(m_server->start());
    m_serverUrl = m_server->url();
}

void TstVersionCheck::cleanup()
{
    delete m_server;
    m_server = nullptr;
}

// Every row runs the whole check against the local server; `conv` is what
// versionNumber makes of the stripped body.
void TstVersionCheck::checkVersion_data()
{
    // nolength serves the body without Content-Length, so the client must read until the server
    // closes the connection.
    QTest::addColumn<QString>("serve");  // "200", "nolength", "404", "refused"
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("conv");
    QTest::addColumn<bool>("newer");

    // The row names 1.817 as the program's own version, so only a higher number counts as newer;
    // 1817 itself and 1700 give false.
    QTest::newRow("VER. 1.820") << "200" << QByteArray("VER. 1.820") << 1820 << true;
    QTest::newRow("VER. 1.817 (own)") << "200" << QByteArray("VER. 1.817") << 1817 << false;
    QTest::newRow("VER. 1.700") << "200" << QByteArray("VER. 1.700") << 1700 << false;
    QTest::newRow("ver. 0.000") << "200" << QByteArray("ver. 0.000") << 0 << false;
    // Fewer than three digits after the point gives -1, and -1 never counts as newer.
    QTest::newRow("VER. 2.00 (too short)") << "200" << QByteArray("VER. 2.00") << -1 << false;
    QTest::newRow("empty body") << "200" << QByteArray() << -1 << false;
    // The 404 body converts to 1900, yet the check says not newer, because only a 200 reply is
    // used.
    QTest::newRow("HTTP 404") << "404" << QByteArray("VER. 1.900") << 1900 << false;
    QTest::newRow("refused connection") << "refused" << QByteArray() << -1 << false;
    // The VER. word is optional; letter case, blanks around the text, extra blanks after the word
    // and trailing text are all accepted below, but a tab after the word is not.
    QTest::newRow("1.900 without word") << "200" << QByteArray("1.900") << 1900 << true;
    QTest::newRow("blanks and line end around") << "200" << QByteArray("  VER. 1.820\r\n") << 1820 << true;
    QTest::newRow("word in small letters") << "200" << QByteArray("ver. 1.820") << 1820 << true;
    QTest::newRow("two blanks after word") << "200" << QByteArray("VER.  1.820") << 1820 << true;
    QTest::newRow("text after version") << "200" << QByteArray("VER. 1.820 beta") << 1820 << true;
    QTest::newRow("letter among digits") << "200" << QByteArray("VER. 1.8a0") << -1 << false;
    QTest::newRow("tab is no blank") << "200" << QByteArray("VER.\t1.820") << -1 << false;
    QTest::newRow("read to close, no length") << "nolength" << QByteArray("VER. 1.818") << 1818 << true;
}

void TstVersionCheck::checkVersion()
{
    QFETCH(QString, serve);
    QFETCH(QByteArray, body);
    QFETCH(int, conv);
    QFETCH(bool, newer);

    if (serve == QLatin1String("refused")) {
        QUrl url = m_server->url();
        // Nothing listens on closedPort, so the connection is refused and the server counts none.
        url.setPort(LocalHttpServer::closedPort());
        m_serverUrl = url;
    } else {
        // The third argument decides whether a Content-Length header is sent; only the nolength
        // rows turn it off.
        m_server->setReply(serve == QLatin1String("404") ? 404 : 200, body, serve != QLatin1String("nolength"));
    }
    // versionNumber is checked on the trimmed body first, so a wrong number can be told apart from
    // a failed fetch.
    QCOMPARE(VersionCheck::versionNumber(QString::fromLatin1(body).trimmed()), conv);
    QCOMPARE(VersionCheck::checkVersion(m_network, m_serverUrl), newer);
    // Each check opens exactly one connection, and none reaches the server when the port is
    // refused.
    QCOMPARE(m_server->connections(), serve == QLatin1String("refused") ? 0 : 1);
}

void TstVersionCheck::requestIsHttp10WithFixedHeaders()
{
    m_server->setReply(200, "VER. 1.817");
    QCOMPARE(VersionCheck::httpGet(m_network, m_server->url()), QByteArray("VER. 1.817"));
    // The request line, the header order and the header values are fixed byte for byte, down to
    // the blank line that ends the head; Host carries the test server's port.
    const QByteArray expected =
        "GET /home/download/GetversionSW.asp?nomesw=QX7240 HTTP/1.0\r\n"
        "Host: 127.0.0.1:" + QByteArray::number(m_server->url().port()) + "\r\n"
        "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
        "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
        "\r\n";
    QCOMPARE(m_server->lastRequest(), expected);
}

void TstVersionCheck::defaultServerIsTheMakersPort80()
{
    const QUrl url = VersionCheck::makerServerUrl();
    QCOMPARE(url.toString(), QStringLiteral("http://www.norvane.example/home/download/GetversionSW.asp?nomesw=QX7240"));
    // With the default port the Host header carries no port number.
    QVERIFY(VersionCheck::requestBytes(url).startsWith(
        "GET /home/download/GetversionSW.asp?nomesw=QX7240 HTTP/1.0\r\nHost: www.norvane.example\r\n"));
}

void TstVersionCheck::parseReply_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("body");

    // The states are passed as int so they can be test data.
    const int incomplete = int(ParsedReply::State::Incomplete);
    const int complete = int(ParsedReply::State::Complete);
    const int failed = int(ParsedReply::State::Failed);
    // Content-Length 10 matches the ten bytes of VER. 1.820.
    const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n";

    QTest::newRow("whole body, still open") << head + "VER. 1.820" << false << complete << QByteArray("VER. 1.820");
    // Bytes past the declared length are ignored, even after the connection closes.
    QTest::newRow("extra bytes after length") << head + "VER. 1.820XX" << true << complete << QByteArray("VER. 1.820");
    QTest::newRow("half body, open") << head + "VER." << false << incomplete << QByteArray();
    // A short body is only incomplete while the connection is open; once the connection closes, it
    // fails.
    QTest::newRow("half body, closed") << head + "VER." << true << failed << QByteArray();
    QTest::newRow("head not ended, open") << QByteArray("HTTP/1.0 200 OK\r\n") << false << incomplete << QByteArray();
    QTest::newRow("head not ended, closed") << QByteArray("HTTP/1.0 200 OK\r\n") << true << failed << QByteArray();
    // Bare LF line ends are accepted, and with no length header the body runs until the close.
    QTest::newRow("bare LF lines") << QByteArray("HTTP/1.0 200 OK\nServer: x\n\nVER. 1.820") << true << complete
                                   << QByteArray("VER. 1.820");
    QTest::newRow("no status line") << QByteArray("VER. 1.820\r\n\r\n") << true << failed << QByteArray();
    QTest::newRow("status 500") << QByteArray("HTTP/1.1 500 Oops\r\n\r\nVER. 1.820") << true << failed << QByteArray();
    QTest::newRow("redirect 302") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n") << true << failed
                                  << QByteArray();
    // A 204 completes with an empty body, even though the other non-200 statuses fail.
    QTest::newRow("204 no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << true << complete << QByteArray();
    QTest::newRow("length not a number") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: ten\r\n\r\nVER. 1.820")
                                         << true << failed << QByteArray();
    // Header names match in any letter case, and the length 3 cuts abcdef down to abc.
    QTest::newRow("header name in small letters")
        << QByteArray("HTTP/1.0 200 OK\r\ncontent-length: 3\r\n\r\nabcdef") << false << complete << QByteArray("abc");
    // With no length header, the head plus MaxReplyBytes of body exceeds the bound, so the reply
    // fails even while the connection is still open.
    QTest::newRow("over the size bound")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n") + QByteArray(VersionCheck::MaxReplyBytes, 'x') << false << failed
        << QByteArray();
}

void TstVersionCheck::parseReply()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, closed);
    QFETCH(int, state);
    QFETCH(QByteArray, body);
    const ParsedReply reply = VersionCheck::parseReply(received, closed);
    QCOMPARE(int(reply.state), state);
    QCOMPARE(reply.body, body);
}

// A server that accepts and never answers: the wait ends at the time-out,
// and meanwhile other events (timers, painting) still run.
void TstVersionCheck::silentServerTimesOutWhileEventsRun()
{
    // In silent mode the server takes the connection and the request but never answers.
    m_server->setMode(LocalHttpServer::Mode::Silent);
    bool timerRan = false;
    QTimer::singleShot(20, [&timerRan] { timerRan = true; });
    // The third argument sets the wait, which is far longer than the timer's 20 ms.
    QCOMPARE(VersionCheck::httpGet(m_network, m_server->url(), 300), QByteArray());
    QVERIFY(timerRan);
    QVERIFY(m_server->lastRequest().startsWith("GET "));
}

void TstVersionCheck::oversizedReplyGivesNothing()
{
    // Trimmed, this body would still read as 1.820; with no length header it goes past
    // MaxReplyBytes, so only the size bound makes the fetch come back empty.
    m_server->setReply(200, "VER. 1.820" + QByteArray(VersionCheck::MaxReplyBytes, ' '), false);
    QCOMPARE(VersionCheck::httpGet(m_network, m_server->url()), QByteArray());
    QVERIFY(!VersionCheck::checkVersion(m_network, m_serverUrl));
}

QTEST_GUILESS_MAIN(TstVersionCheck)
#include "tst_version_check.moc"
