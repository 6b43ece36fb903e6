#pragma once

#include "widgets/WindowContext.h"

#include <QByteArray>

class QTableView;
class QWidget;

// Copying, pasting and exporting rows of a grid dialog. A grid is a
// QTableView whose model has the row number in column 0 and the cells of a
// row in columns 1 to the last; rows are model rows (0 = the first data row)
// and every cell is plain text (Qt::EditRole). Columns edited by a
// CheckBoxDelegate are the grid's check-box columns.
class GridRows {
public:
    explicit GridRows(const WindowContext &context);

    // Puts the text of every column of the row, from column 1 to the last,
    // on the session's row clipboard.
    void copyRow(const QTableView *grid, int row) const;

    // Pastes the row clipboard into the row. Refused with an error box when
    // no copy is allowed ([1102]) or the clipboard has another shape
    // ([1101]); asks before overwriting a row that holds text outside its
    // check-box columns ([1100]). True when pasted.
    bool pasteRow(QTableView *grid, int row, bool allowed) const;

    // Asks for a file name and writes the grid as CSV (csvBytes). True when
    // a file was written.
    bool exportCsv(QTableView *grid, int keyColumn = 2) const;

    // The CSV text of a grid: the title row, then the rows up to the first
    // one whose key column cell is empty; every shown column from 1 to the
    // last, each cell followed by ";", lines ended by CR LF, Windows-1252.
    static QByteArray csvBytes(const QTableView *grid, int keyColumn = 2);

private:
    QString chooseCsvFile(QWidget *parent) const;

    WindowContext m_context;
};
