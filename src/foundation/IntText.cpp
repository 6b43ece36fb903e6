#include "foundation/IntText.h"

#include <cstdint>
#include <limits>

namespace {

// The character at i as a UTF-16 code unit, or as a byte of UTF-8 (a byte
// from 0x80 up is part of a non-ASCII character and never matches below).
char16_t unitAt(const QString &t, qsizetype i)
{
    return t.at(i).unicode();
}

char16_t unitAt(QByteArrayView t, qsizetype i)
{
    return char16_t(uchar(t.at(i)));
}

int digitValue(char16_t u, int base)
{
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
template <typename Text>
int hexPrefixLength(const Text &t, qsizetype pos)
{
    if (pos >= t.size())
        return 0;
    const char16_t c = unitAt(t, pos);
    if (c == u'$' || c == u'x' || c == u'X')
        return 1;
    if (c == u'0' && pos + 1 < t.size() && (unitAt(t, pos + 1) == u'x' || unitAt(t, pos + 1) == u'X'))
        return 2;
    return 0;
}

template <typename Text>
bool parseInt(const Text &text, int *value)
{
    qsizetype pos = 0;
    while (pos < text.size() && unitAt(text, pos) == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (unitAt(text, pos) == u'+' || unitAt(text, pos) == u'-')) {
        negative = unitAt(text, pos) == u'-';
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
        const int d = digitValue(unitAt(text, pos), base);
        if (d < 0)
            return false;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return false;
    }
    *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

bool tryIntFromText(const QString &text, int *value)
{
    return parseInt(text, value);
}

bool tryIntFromText(QByteArrayView utf8, int *value)
{
    return parseInt(utf8, value);
}

int intFromText(const QString &text, int def)
{
    int value = 0;
    return tryIntFromText(text, &value) ? value : def;
}
