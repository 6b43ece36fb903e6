#pragma once

#include "access/AccessTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

class TextTable;

// One grid of the access dialog: column 0 the row number, then the fields
// of the list in order, AccessMaxRows rows of plain text. The list ends at
// its first row with a blank Slave ID; the rows after that one are not
// saved and are shown shaded.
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

    // Row shifting as insertAccessRow and deleteAccessRow; index from 0.
    void insertAccessRow(int index, bool firstEnable);
    void deleteAccessRow(int index);

    // Column titles from the text table.
    void retranslate(const TextTable &texts);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void allRowsChanged();
    // Recomputes the list's length; repaints the backgrounds it moves.
    void updateListLength();

    AccessList m_list;
    QList<Column> m_columns;
    QList<AccessRow> m_rows;
    int m_listLength = 0;
    QStringList m_titles;  // column 0 included
};
