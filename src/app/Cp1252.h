#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of language files without a byte-order
// mark and of the CSV export. Characters it cannot hold become '?'.
QString Cp1252_Decode(const QByteArray &bytes);
QByteArray Cp1252_Encode(const QString &text);
