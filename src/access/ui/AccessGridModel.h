#pragma once

#include "access/AccessTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

class TextTable;

// One grid of the access dialog: column 0 the row number, then the fields
// of the list in order, AccessMaxRows rows of plain text.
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

    AccessList m_list;
    QList<Column> m_columns;
    QList<AccessRow> m_rows;
    QStringList m_titles;  // column 0 included
};
