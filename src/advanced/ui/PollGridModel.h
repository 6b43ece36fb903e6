#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of one Advance Functions grid: one row a poll (1024), column 0
// the poll number, every other column a text. Only the columns named
// editable can be changed by the user.
class PollGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PollGridModel(int columns, const QList<int> &editableColumns, QObject *parent = nullptr);

    void setTitles(const QStringList &titles);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The texts of a column from row 0 down.
    const QStringList &columnTexts(int column) const;
    // Replaces rows 0 .. values.size() - 1 of a column (rows past the grid
    // are dropped) and reports the change once.
    void setColumn(int column, const QStringList &values);
    void fillColumn(int column, const QString &text);

    // The grid as the records of its CSV file: the title row, then polls 1
    // up to the last one that holds anything, each led by its number. A
    // cell counts when it is not empty and, in unsetColumn, not unsetText
    // (the value every row starts with there).
    QList<QStringList> csvRecords(int unsetColumn = -1, const QString &unsetText = QString()) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void columnChanged(int column, int lastRow);

    QList<QStringList> m_cells;  // m_cells[c] is column c; column 0 stays empty
    QList<int> m_editable;
    QStringList m_titles;
};
