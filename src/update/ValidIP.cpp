#include "update/ValidIP.h"

#include "foundation/IntText.h"
#include "foundation/TextTrim.h"

#include <algorithm>

namespace {

// Splits s at its first "." into the trimmed part before it and the
// trimmed rest; false when s holds no ".".
bool splitFirstDot(const QString &s, QString &before, QString &after)
{
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    before = trimBlanks(s.left(dot));
    after = trimBlanks(s.mid(dot + 1));
    return true;
}

bool isAddressByte(const QString &part)
{
    const int value = intFromText(part, 1000);
    return value >= 0 && value <= 255;
}

// Fills octets as far as the text goes; true when four parts were found.
bool splitAddress(const QString &text, IpOctetTexts &octets)
{
    QString rest = trimBlanks(text);
    if (!rest.contains(QLatin1Char('.')))
        return false;
    QString tail;
    splitFirstDot(rest, octets[0], tail);
    if (!splitFirstDot(tail, octets[1], rest))
        return false;
    return splitFirstDot(rest, octets[2], octets[3]);
}

}  // namespace

bool isValidIp(const QString &text, IpOctetTexts *octets)
{
    IpOctetTexts parts;
    const bool valid = splitAddress(text, parts) && std::all_of(parts.begin(), parts.end(), isAddressByte);
    if (octets)
        *octets = parts;
    return valid;
}
