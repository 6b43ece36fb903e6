#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The CSV files of the Advance Functions page (the poll grids and the
// datagram list), written as the request table's CSV export is (its
// csvRecord lines, Windows-1252).
namespace AdvancedCsv {
// The records, the first being the title row, as the bytes of a file.
QByteArray csvBytes(const QList<QStringList> &records);

}  // namespace AdvancedCsv
