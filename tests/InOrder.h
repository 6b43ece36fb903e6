#pragma once

#include <QByteArray>
#include <QList>

// The first of parts that does not follow the previous one in bytes, or an
// empty text when all stand in that order.
inline QByteArray firstOutOfOrder(const QByteArray &bytes, const QList<QByteArray> &parts)
{
    qsizetype at = 0;
    for (const QByteArray &part : parts) {
        const qsizetype found = bytes.indexOf(part, at);
        if (found < 0)
            return part;
        at = found + part.size();
    }
    return {};
}
