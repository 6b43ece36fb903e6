#pragma once

#include "access/AccessTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <QStringList>

class QUndoStack;
class TextTable;

// One grid of the access dialog: column 0 the row number, then the fields
// of the list in order, AccessMaxRows rows of plain text. The list ends at
// its first row with a blank Slave ID; the rows after that one are not
// saved and are shown shaded.
//
// With an undo stack every change made through the model (setData, the row
// operations, changeRows) is pushed onto it as one command; clearRows and
// setRows load the grid and are not undoable.
class AccessGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Editor { Text, List, Check };

    // Look of a column (1 to the last): editor, width and colour.
    struct Column {
        AccessField field;
        int titleText;  // row of the text table
        Editor editor;
        int width;
        QColor colour;
    };

    explicit AccessGridModel(AccessList list, QObject *parent = nullptr);

    AccessList list() const { return m_list; }
    const QList<Column> &columns() const { return m_columns; }
    // Width of column 0, the row number.
    static int numberWidth() { return 40; }
    // The grid column of a field; -1 when the list has no such field.
    int columnOf(AccessField field) const;
    // The field of a grid column (1 to the last).
    AccessField fieldAt(int column) const { return m_columns.at(column - 1).field; }

    // Changes go onto this stack from now on; nullptr applies them at once.
    void setUndoStack(QUndoStack *stack) { m_undoStack = stack; }

    // Every row blank but for Enable "Y".
    void clearRows();
    // Rows from the first on; the rest stay as they are.
    void setRows(const QList<AccessRow> &rows);
    const QList<AccessRow> &rows() const { return m_rows; }

    // Rows that belong to the list (the index of the row that ends it).
    int listLength() const { return m_listLength; }
    // True for a row after the one that ends the list; index from 0.
    bool isPastListEnd(int row) const { return row > m_listLength; }
    // True when the row holds text outside its check-box columns.
    bool holdsData(int row) const;
    // The first row from `from` on that holds data; -1 when none.
    int firstRowWithData(int from) const;
    // The shade of a cell colour on a row past the end of the list.
    static QColor shaded(const QColor &colour);

    // Row shifting as insertAccessRow and deleteAccessRow, count times at
    // the same index; index from 0. One undoable change.
    void insertAccessRow(int index, bool firstEnable, int count = 1);
    void deleteAccessRow(int index, int count = 1);

    // Makes the grid hold rows (AccessMaxRows of them) as one undoable
    // change of the rows that differ; nothing when none differs.
    void changeRows(const QList<AccessRow> &rows);
    // Puts rows in place from first on, without the undo stack (what an
    // undo command does). Marks of changed cells are dropped.
    void replaceRows(int first, const QList<AccessRow> &rows);

    // Cells shown in the mark colour (a failed check) until their text
    // changes; rows from 0.
    void markCell(int row, AccessField field);
    void clearMarks();
    bool isMarked(int row, AccessField field) const;
    static QColor markColour();

    // Column titles from the text table.
    void retranslate(const TextTable &texts);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After every change through the model or the undo stack.
    void rowsEdited();

private:
    void allRowsChanged();
    static int markKey(int row, AccessField field) { return row * AccessFieldCount + int(field); }
    // Recomputes the list's length; repaints the backgrounds it moves.
    void updateListLength();

    AccessList m_list;
    QList<Column> m_columns;
    QList<AccessRow> m_rows;
    int m_listLength = 0;
    QStringList m_titles;  // column 0 included
    QUndoStack *m_undoStack = nullptr;
    QSet<int> m_marked;  // markKey of each marked cell
};
