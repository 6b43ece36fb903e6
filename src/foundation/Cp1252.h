#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of language files without a byte-order
// mark and of the CSV export. Characters it cannot hold become '?'.
QString decodeCp1252(const QByteArray &bytes);
QByteArray encodeCp1252(const QString &text);
