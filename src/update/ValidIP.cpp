#include "update/ValidIP.h"

#include "foundation/IntText.h"
#include "foundation/TextTrim.h"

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

}  // namespace

bool isValidIp(const QString &IP, QString &ip1, QString &ip2, QString &ip3, QString &ip4)
{
    QString s = trimBlanks(IP);
    if (!s.contains(QLatin1Char('.')))
        return false;
    QString rest;
    splitFirstDot(s, ip1, rest);
    if (!splitFirstDot(rest, ip2, s))
        return false;
    if (!splitFirstDot(s, ip3, ip4))
        return false;
    return isAddressByte(ip1) && isAddressByte(ip2) && isAddressByte(ip3) && isAddressByte(ip4);
}
