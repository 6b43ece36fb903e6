#include "advanced/AdvancedCsv.h"

#include "foundation/Cp1252.h"

namespace {

constexpr QChar Quote = u'"';

QString csvCell(const QString &text)
{
    if (!text.contains(u';') && !text.contains(Quote) && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(Quote, QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}

}  // namespace

namespace AdvancedCsv {

QString csvRecord(const QStringList &cells)
{
    QString line;
    for (const QString &cell : cells)
        line += csvCell(cell) + u';';
    return line + QStringLiteral("\r\n");
}

QByteArray csvBytes(const QList<QStringList> &records)
{
    QString text;
    for (const QStringList &record : records)
        text += csvRecord(record);
    return encodeCp1252(text);
}

}  // namespace AdvancedCsv
