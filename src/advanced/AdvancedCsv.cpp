/*
 * Joins the CSV line of each record in order and encodes the whole text as Windows-1252 bytes.
 */
#include "advanced/AdvancedCsv.h"

#include "access/AccessCsv.h"
#include "foundation/Cp1252.h"

namespace AdvancedCsv {

QByteArray csvBytes(const QList<QStringList> &records)
{
    QString text;
    for (const QStringList &record : records)
        text += csvRecord(record);
    return encodeCp1252(text);
}

}  // namespace AdvancedCsv
