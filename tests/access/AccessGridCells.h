#pragma once

// Reading and filling the request grids of Set Modbus Access as a test
// does: rows count from 1, columns as the model has them (0 = row number).

#include <QStringList>
#include <QTabWidget>
#include <QTableView>

// A read row and a write row that pass every check, Enable column first.
inline const QStringList ValidRead = {"Y", "1", "Holding Register", "0", "10", "1000", "3", "0", "", "N", "", "first"};
inline const QStringList ValidWrite = {"Y", "2", "Coil Status", "16", "8", "500", "Y", "3", "0", "0", "", "", "", ""};

inline QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row - 1, column).data(Qt::EditRole).toString();
}

inline QStringList rowCells(const QTableView *grid, int row)
{
    QStringList cells;
    for (int c = 1; c < grid->model()->columnCount(); ++c)
        cells.append(cell(grid, row, c));
    return cells;
}

// Fills a row from its Enable column on.
inline void setRow(QTableView *grid, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        grid->model()->setData(grid->model()->index(row - 1, c + 1), cells.at(c), Qt::EditRole);
}

// The write grid of a Set Access window, which is made when its tab is first
// opened: the tab is opened and left again, as a user glancing at it, so
// the shown list stays.
inline QTableView *writeGridOf(const QWidget *dialog)
{
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    Q_ASSERT(tabs);
    const int shown = tabs->currentIndex();
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(shown);
    return dialog->findChild<QTableView *>(QStringLiteral("ACG_Modbus_Write"));
}
