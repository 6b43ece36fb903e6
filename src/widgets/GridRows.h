#pragma once

#include <QByteArray>

class QTableView;

// Table routines shared by every grid dialog: copying, pasting and exporting
// rows. A grid is a QTableView whose model has the row number in column 0
// and the cells of a row in columns 1 to the last; rows are model rows
// (0 = the first data row) and every cell is plain text (Qt::EditRole).
// Columns edited by a CheckBoxDelegate are the grid's check-box columns.
namespace UComon {

// Clears rowClipboard and appends the text of every column of the row from
// column 1 to the last, in order.
void copyGridRow(const QTableView *grid, int row);

// Pastes rowClipboard into the row. Refused with an error box when no copy
// is allowed ([1102]) or the clipboard has another shape ([1101]); asks
// before overwriting a row that holds text outside its check-box columns
// ([1100]). True when pasted.
bool pasteGridRow(QTableView *grid, int row, bool allowed);

// Asks for a file name and writes the grid as CSV: the title row, then the
// rows up to the first one whose key column cell is empty; every shown
// column from 1 to the last, each cell followed by ";", lines ended by
// CR LF, Windows-1252 text. True when a file was written.
bool exportGridCsv(QTableView *grid, int keyColumn = 2);

// The CSV text of the grid as exportGridCsv writes it.
QByteArray gridCsvBytes(const QTableView *grid, int keyColumn = 2);

}  // namespace UComon
