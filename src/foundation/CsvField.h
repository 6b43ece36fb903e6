#pragma once

#include <QChar>
#include <QString>

// A field of a line of a CSV file whose fields are divided by separator:
// the text as it is, or, when it holds the separator, a quote, CR or LF,
// the text in quotes with its quotes doubled.
QString csvField(const QString &text, QChar separator);
