/*
 * For example, with ',' as the separator, a"b becomes "a""b" and a,b becomes "a,b".
 */
#include "foundation/CsvField.h"

QString csvField(const QString &text, QChar separator)
{
    constexpr QChar Quote = u'"';
    if (!text.contains(separator) && !text.contains(Quote) && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(Quote, QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}
