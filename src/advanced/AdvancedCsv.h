#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The CSV files of the Advance Functions page (the poll grids and the
// datagram list), written as the request table's CSV export is: every cell
// followed by ";", lines ended by CR LF, Windows-1252; a cell holding ";",
// a quote, CR or LF is put in quotes with its quotes doubled.
namespace AdvancedCsv {

QString csvRecord(const QStringList &cells);
// The records, the first being the title row, as the bytes of a file.
QByteArray csvBytes(const QList<QStringList> &records);

}  // namespace AdvancedCsv
