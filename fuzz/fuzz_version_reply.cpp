#include "FuzzText.h"

#include "foundation/Product.h"
#include "foundation/TextTrim.h"
#include "foundation/VersionCheck.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;
using namespace VersionCheck;
using State = ParsedReply::State;

// The version server's reply as it arrives: the parse of what came so far
// never takes back a decision (a complete reply stays complete with the same
// body, a failed one stays failed), the end of the connection always
// decides, and the body of a complete reply follows a 2xx status line.
// The version read from a body agrees with a plain reading of "VER. a.bcd".

namespace {

bool sameReply(const ParsedReply &a, const ParsedReply &b)
{
    return a.state == b.state && a.body == b.body;
}

// "HTTP/x nnn ..." with nnn from 200 to 299, as the first line.
bool hasSuccessStatus(const QByteArray &received)
{
    const qsizetype lineEnd = received.indexOf('\n');
    const QList<QByteArray> words = received.left(lineEnd < 0 ? received.size() : lineEnd).simplified().split(' ');
    if (words.size() < 2 || !words.at(0).startsWith("HTTP/"))
        return false;
    const QByteArray &code = words.at(1);
    return code.size() == 3 && code.at(0) == '2' && code.at(1) >= '0' && code.at(1) <= '9' && code.at(2) >= '0'
           && code.at(2) <= '9';
}

void checkParse(const QByteArray &received, qsizetype split)
{
    const ParsedReply open = parseReply(received, false);
    const ParsedReply closed = parseReply(received, true);
    check(closed.state != State::Incomplete);
    if (open.state != State::Incomplete)
        check(sameReply(open, closed));
    if (received.size() > MaxReplyBytes)
        check(open.state == State::Failed && closed.state == State::Failed);
    for (const ParsedReply &reply : {open, closed}) {
        if (reply.state != State::Complete) {
            check(reply.body.isEmpty());
            continue;
        }
        check(hasSuccessStatus(received));
        // The body is the end of the headers onwards, cut to its length.
        const qsizetype at = received.indexOf(reply.body, received.indexOf('\n'));
        check(at > 0);
    }

    // What came first decides as the whole does, once it has decided.
    const QByteArray first = received.left(split);
    const ParsedReply early = parseReply(first, false);
    if (early.state != State::Incomplete) {
        check(sameReply(early, open));
        check(sameReply(early, closed));
    }
}

// "VER. a.bcd" with digits from the input reads as abcd; a reply is newer
// exactly when that number is above our own.
void checkVersionText(const uint8_t *data, size_t size)
{
    if (size < 4)
        return;
    const int digits[4] = {data[0] % 10, data[1] % 10, data[2] % 10, data[3] % 10};
    const int value = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const QString text = QStringLiteral("VER. %1.%2%3%4").arg(digits[0]).arg(digits[1]).arg(digits[2]).arg(digits[3]);
    check(versionNumber(text) == value);
    const QString padded = QStringLiteral("\t ") + text.toLower() + QStringLiteral("\r\n");
    check(versionNumber(text.mid(5)) == value);
    const int own = versionNumber(QLatin1String(Product::Version));
    check(own == 1817);
    const bool newer = value > own;
    check(isNewerReply(text, QLatin1String(Product::Version)) == newer);
    check(isNewerReply(padded, QLatin1String(Product::Version)) == newer);
    check(!isNewerReply(QStringLiteral("VER. 0.000"), QLatin1String(Product::Version)));
}

}  // namespace

// First two bytes: where the first part of the reply ends; the rest: the
// bytes received. The body of the reply is also read as a version text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray received(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = (data[0] | data[1] << 8) % (received.size() + 1);
    checkParse(received, split);

    const QString body = QString::fromLatin1(received);
    const int number = versionNumber(body);
    check(number >= -999 && number <= 9999);
    if (isNewerReply(body, QLatin1String(Product::Version)))
        check(versionNumber(trimBlanks(body)) > 1817);
    checkVersionText(data, size);
    return 0;
}
