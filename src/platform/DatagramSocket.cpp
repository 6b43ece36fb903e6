/*
 * Converts IPv4 addresses between host-order integers and dotted text.
 */
#include "platform/DatagramSocket.h"

#include <QStringList>

QString ipv4Text(quint32 address)
{
    // The top byte comes first: 0x0A000001 gives 10.0.0.1.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

std::optional<quint32> parseIpv4(const QString &text)
{
    const QStringList octets = text.split(QLatin1Char('.'));
    if (octets.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (const QString &octet : octets) {
        // Each octet must be one to three ASCII digits, so signs, spaces and empty parts fail;
        // leading zeros pass, with '010' read as 10.
        if (octet.isEmpty() || octet.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const QChar c : octet) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return std::nullopt;
        // Shifting in each octet in turn leaves the first one in the high byte.
        address = (address << 8) | quint32(value);
    }
    return address;
}
