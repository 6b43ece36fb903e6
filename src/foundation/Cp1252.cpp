/*
 * Converts between Windows-1252 bytes and QString one unit at a time. Bytes below 0x80 and from
 * 0xA0 up equal their code point, and only 0x80..0x9F go through HighTable, in both directions. A
 * decoded text therefore encodes back to the same bytes, the five unassigned bytes included.
 */
#include "foundation/Cp1252.h"

namespace {

// 0x80..0x9F; 0 marks the five unassigned bytes, read as their C1 control.
constexpr char16_t HighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && HighTable[b - 0x80] != 0)
        return HighTable[b - 0x80];
    return b;
}

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    // A C1 control that HighTable did not match is one of the five unassigned bytes, kept as
    // itself. For example, U+0081 encodes to 0x81.
    if (c >= 0x80 && c <= 0x9F)
        return static_cast<char>(c);
    return '?';
}

}  // namespace

QString decodeCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(QChar(decodeByte(static_cast<unsigned char>(b))));
    return text;
}

QByteArray encodeCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each UTF-16 unit is encoded on its own, so a character outside the BMP becomes two '?'.
    for (const QChar c : text)
        bytes.append(encodeChar(c.unicode()));
    return bytes;
}
