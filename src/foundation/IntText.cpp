#include "foundation/IntText.h"

#include <cstdint>
#include <limits>

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (base == 16 && u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (base == 16 && u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v;
}

// Length of the hex prefix at pos ("$", "x", "X", "0x", "0X"), or 0.
int hexPrefixLength(const QString &t, qsizetype pos)
{
    if (pos >= t.size())
        return 0;
    const QChar c = t.at(pos);
    if (c == u'$' || c == u'x' || c == u'X')
        return 1;
    if (c == u'0' && pos + 1 < t.size() && (t.at(pos + 1) == u'x' || t.at(pos + 1) == u'X'))
        return 2;
    return 0;
}

}  // namespace

bool tryIntFromText(const QString &text, int *value)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        negative = text.at(pos) == u'-';
        ++pos;
    }
    int base = 10;
    if (const int prefix = hexPrefixLength(text, pos)) {
        base = 16;
        pos += prefix;
    }
    if (pos >= text.size())
        return false;

    // Accumulate the magnitude; one past INT32_MAX is allowed for the minimum.
    const std::int64_t limit = negative ? std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int d = digitValue(text.at(pos), base);
        if (d < 0)
            return false;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return false;
    }
    *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int intFromText(const QString &text, int def)
{
    int value = 0;
    return tryIntFromText(text, &value) ? value : def;
}
