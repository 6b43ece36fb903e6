/*
 * Asks the maker's server whether a newer version exists, over a hand-built HTTP/1.0 GET.
 * requestBytes forms the request and NetworkServices::exchange sends it. Exchange hands the data
 * received, and whether the connection closed, to a judge that asks parseReply whether the reply
 * is complete, failed or not yet in. isNewerReply compares the reply's version with
 * Product::Version. checkVersion chains these steps, so any failure along the way counts as no
 * newer version.
 */
#include "foundation/VersionCheck.h"

#include "foundation/Product.h"
#include "foundation/TextTrim.h"
#include "platform/NetworkServices.h"

namespace VersionCheck {

namespace {

constexpr quint16 HttpPort = 80;
const QLatin1String NoVersionReply("VER. 0.000");

// Upper case for the letters a to z only.
// A decimal integer with an optional sign; nothing else around it.
bool decimalInt(const QString &s, int *value)
{
    qsizetype i = (!s.isEmpty() && (s.at(0) == u'+' || s.at(0) == u'-')) ? 1 : 0;
    if (i == s.size())
        return false;
    int magnitude = 0;
    for (; i < s.size(); ++i) {
        if (s.at(i) < u'0' || s.at(i) > u'9')
            return false;
        magnitude = magnitude * 10 + (s.at(i).unicode() - '0');  // at most four digits: no overflow
    }
    *value = s.startsWith(u'-') ? -magnitude : magnitude;
    return true;
}

QByteArray hostHeader(const QUrl &url)
{
    // Example: port 8080 gives "host:8080"; the default port 80 is left out, and an IPv6 host is
    // put in brackets.
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';  // IPv6 literal
    const int port = url.port(HttpPort);
    if (port != HttpPort)
        host += ':' + QByteArray::number(port);
    return host;
}

// Position of the blank line that ends the headers, and its length.
qsizetype headerEnd(const QByteArray &data, qsizetype *separatorLength)
{
    const qsizetype crlf = data.indexOf("\r\n\r\n");
    const qsizetype lf = data.indexOf("\n\n");
    // The earlier of a CR LF blank line and an LF blank line wins, so headers ending in bare LF
    // are read too.
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        *separatorLength = 4;
        return crlf;
    }
    *separatorLength = 2;
    return lf;
}

// "HTTP/1.x 200 OK" -> 200; -1 when the line is no status line.
int statusCode(const QByteArray &statusLine)
{
    // simplified() also drops the CR that the split on LF leaves; the code must be three
    // characters, so "HTTP/1.1 204 OK" gives 204.
    const QList<QByteArray> parts = statusLine.simplified().split(' ');
    if (parts.size() < 2 || !parts.at(0).startsWith("HTTP/") || parts.at(1).size() != 3)
        return -1;
    bool ok = false;
    const int code = parts.at(1).toInt(&ok);
    return ok ? code : -1;
}

// The Content-Length header; -1 when absent, -2 when unreadable.
qsizetype contentLength(const QList<QByteArray> &headerLines)
{
    for (const QByteArray &line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qsizetype length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        return (ok && length >= 0) ? length : -2;
    }
    return -1;
}

ParsedReply failed()
{
    return {ParsedReply::State::Failed, {}};
}

}  // namespace

int versionNumber(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString version = trimBlanks(blank < 0 ? text : text.mid(blank + 1));
    if (version.size() < 5)
        return -1;
    // The character at position 1 is skipped: "1.817" gives the digits "1817", so 1817. Text up to
    // the first blank, as in "VER. 1.820", is dropped first.
    const QString digits = QString(version.at(0)) + version.at(2) + version.at(3) + version.at(4);
    int value = -1;
    return decimalInt(digits, &value) ? value : -1;
}

bool isNewerReply(const QString &body, const QString &own)
{
    const QString reply = upperAsciiLetters(trimBlanks(body));
    // The reply is compared upper-cased, so any casing of the no-version reply means no newer
    // version.
    if (reply.isEmpty() || reply == NoVersionReply)
        return false;
    const int ownVersion = versionNumber(own);
    const int offered = versionNumber(trimBlanks(body));
    // Example: own "1.817" is 1817 and "VER. 1.820" is 1820, so the reply is newer; an unreadable
    // version on either side is never newer.
    return ownVersion != -1 && offered != -1 && ownVersion < offered;
}

QUrl makerServerUrl()
{
    return QUrl(QStringLiteral("http://%1/home/download/GetversionSW.asp?nomesw=%2")
                    .arg(QLatin1String(Product::MakerHost), QLatin1String(Product::Code)));
}

QByteArray requestBytes(const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // HTTP/1.0 asks for no persistent connection, so the server's close can end a reply that has
    // no Content-Length.
    return "GET " + target + " HTTP/1.0\r\n"
           "Host: " + hostHeader(url) + "\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
           "\r\n";
}

ParsedReply parseReply(const QByteArray &received, bool connectionClosed)
{
    // MaxReplyBytes bounds what is accepted; past it the reply fails, whatever has arrived.
    if (received.size() > MaxReplyBytes)
        return failed();
    qsizetype separator = 0;
    const qsizetype end = headerEnd(received, &separator);
    if (end < 0)
        return connectionClosed ? failed() : ParsedReply{};
    const QList<QByteArray> lines = received.left(end).split('\n');
    const int status = statusCode(lines.first());
    if (status < 200 || status > 299)
        return failed();
    const QByteArray body = received.mid(end + separator);
    const qsizetype length = contentLength(lines.mid(1));
    if (length == -2)
        return failed();
    // Without a Content-Length the body is complete only at the close; with one, extra bytes are
    // cut, so length 3 and body "1234" give "123".
    if (length == -1)
        return connectionClosed ? ParsedReply{ParsedReply::State::Complete, body} : ParsedReply{};
    if (body.size() >= length)
        return {ParsedReply::State::Complete, body.left(length)};
    return connectionClosed ? failed() : ParsedReply{};
}

QByteArray httpGet(NetworkServices &network, const QUrl &url, int timeoutMs)
{
    // Only plain http with a host is tried; anything else returns an empty body without touching
    // the network.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty())
        return {};
    QByteArray body;
    // body is set only on Complete; any other outcome leaves it empty, which is also what a failed
    // exchange returns.
    const auto judge = [&body](const QByteArray &received, bool closed) {
        const ParsedReply reply = parseReply(received, closed);
        switch (reply.state) {
        case ParsedReply::State::Complete:
            body = reply.body;
            return StreamVerdict::Complete;
        case ParsedReply::State::Failed:
            return StreamVerdict::Failed;
        case ParsedReply::State::Incomplete:
            break;
        }
        return StreamVerdict::More;
    };
    if (!network.exchange(url.host(), quint16(url.port(HttpPort)), requestBytes(url), timeoutMs, judge))
        return {};
    return body;
}

bool checkVersion(NetworkServices &network, const QUrl &server)
{
    const QString body = QString::fromLatin1(httpGet(network, server));
    return isNewerReply(body, QLatin1String(Product::Version));
}

}  // namespace VersionCheck
