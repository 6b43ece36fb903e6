#pragma once

#include "widgets/GridTableView.h"

// A request grid whose column 0, the row number, stays in place while the
// other columns scroll sideways: a second view over the same model and
// selection shows only that column over the left edge of this one. A press
// on a row number selects the row; Shift or dragging selects the rows from
// the current one.
// Rows have a fixed height.
//
// The editing keys of the dialog (copy, paste, delete, fill down, undo,
// redo) are left to the window: the grid passes them on.
class AccessGridView : public GridTableView {
    Q_OBJECT
public:
    explicit AccessGridView(int rowHeight, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // The view that shows the row numbers.
    QTableView *numberColumn() const { return m_numbers; }

    // The selected block as rows x columns (columns from 1), or the current
    // cell when nothing is selected; empty without a current cell.
    QRect selectedBlock() const;
    // Selects the block and makes its top-left cell current.
    void selectBlock(const QRect &block);

    // True for the keys the window handles for the grid.
    static bool isEditingKey(const QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeNumberColumn();
    // Selects the rows from anchor to row, keeping the current cell's column.
    void selectRows(int anchor, int row);

    QTableView *m_numbers = nullptr;
    int m_rowAnchor = -1;  // the row a press on a number started from
};
