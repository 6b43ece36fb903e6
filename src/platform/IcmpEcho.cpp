/*
 * Defines the error raised when an echo request cannot be sent, and the parser that turns strict
 * dotted decimal text into a 32-bit IPv4 address in host byte order.
 */
#include "platform/IcmpEcho.h"

#include <QStringList>

IcmpEchoError::IcmpEchoError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

bool parseIpv4Text(const QString &text, quint32 *hostOrderAddress)
{
    // Exactly four parts: "1.2.3" and "1.2.3.4.5" both fail here.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 address = 0;
    for (const QString &part : parts) {
        // At most three digits keeps value at or below 999, so it cannot overflow before the 255
        // check.
        if (part.isEmpty() || part.size() > 3)
            return false;
        int value = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return false;
        address = (address << 8) | quint32(value);
    }
    if (hostOrderAddress)
        *hostOrderAddress = address;
    return true;
}
