/*
 * Holds a fixed-height grid of text columns for a Qt view, stored column by column in m_cells.
 * Column 0 is left empty there because its poll numbers are generated from the row. Cells change
 * through setCell, setColumn and fillColumn, which check the column and report the change with
 * dataChanged. setData routes user edits into setCell only for the columns listed as editable.
 * csvRecords turns the grid into export rows, cut off after the last row that holds anything.
 */
#include "advanced/ui/PollGridModel.h"

#include "advanced/AdvancedDatagrams.h"

#include <QBrush>
#include <QColor>

namespace {
constexpr int Rows = AdvancedDatagrams::PollCount;
}

PollGridModel::PollGridModel(int columns, const QList<int> &editableColumns, QObject *parent)
    : QAbstractTableModel(parent), m_editable(editableColumns)
{
    for (int c = 0; c < columns; ++c)
        m_cells.append(c == 0 ? QStringList() : QStringList(Rows, QString()));
}

void PollGridModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    // Views re-read the titles through headerData; columns beyond the title list show blank.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString PollGridModel::cell(int row, int column) const
{
    // Column 0 and any position off the grid read as empty, since poll numbers are not stored.
    if (column <= 0 || column >= columnCount() || row < 0 || row >= Rows)
        return {};
    return m_cells[column][row];
}

void PollGridModel::setCell(int row, int column, const QString &text)
{
    if (column <= 0 || column >= columnCount() || row < 0 || row >= Rows)
        return;
    m_cells[column][row] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

const QStringList &PollGridModel::columnTexts(int column) const
{
    // There is no bound check here, so the caller must pass an existing column; column 0 gives the
    // empty list.
    return m_cells.at(column);
}

void PollGridModel::setColumn(int column, const QStringList &values)
{
    if (column <= 0 || column >= columnCount() || values.isEmpty())
        return;
    // Values past Rows are dropped. For example, 5 values replace rows 0..4, and the signal covers
    // only those rows. The empty-list return above keeps lastRow at 0 or more.
    const int count = static_cast<int>(qMin<qsizetype>(values.size(), Rows));
    QStringList &cells = m_cells[column];
    for (int r = 0; r < count; ++r)
        cells[r] = values[r];
    columnChanged(column, count - 1);
}

void PollGridModel::fillColumn(int column, const QString &text)
{
    if (column <= 0 || column >= columnCount())
        return;
    // fill() keeps the column's length and overwrites every row.
    m_cells[column].fill(text);
    columnChanged(column, Rows - 1);
}

void PollGridModel::columnChanged(int column, int lastRow)
{
    emit dataChanged(index(0, column), index(lastRow, column), {Qt::DisplayRole, Qt::EditRole});
}

int PollGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows;
}

int PollGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
}

QVariant PollGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool number = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Column 0 shows the 1-based poll number worked out from the row.
        return number ? QString::number(index.row() + 1) : m_cells[index.column()][index.row()];
    case Qt::BackgroundRole:
        return number ? QVariant(QBrush(QColor(236, 234, 222))) : QVariant();
    case Qt::TextAlignmentRole:
        return number ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool PollGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits in EditRole to a listed column are accepted; anything else returns false so the
    // view keeps the old text.
    if (!index.isValid() || role != Qt::EditRole || !m_editable.contains(index.column()))
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags PollGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Number cells are enabled but neither selectable nor editable.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QList<QStringList> PollGridModel::csvRecords(int unsetColumn, const QString &unsetText) const
{
    int rows = 0;
    for (int c = 1; c < columnCount(); ++c) {
        const QStringList &cells = m_cells[c];
        // Each column is scanned from the bottom up, stopping at rows already counted, to find its
        // last meaningful cell. rows ends as one past the lowest such row across all columns. If
        // column 1 is last filled at row 4, rows becomes 5, and column 2 then only checks from its
        // bottom down to row 5.
        for (int r = int(cells.size()) - 1; r >= rows; --r) {
            // In unsetColumn, the starting text counts as empty, so untouched rows do not stretch
            // the export.
            if (!cells[r].isEmpty() && !(c == unsetColumn && cells[r] == unsetText)) {
                rows = r + 1;
                break;
            }
        }
    }
    QList<QStringList> records;
    records.reserve(rows + 1);
    QStringList titles;
    for (int c = 0; c < columnCount(); ++c)
        titles.append(headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    records.append(titles);
    for (int r = 0; r < rows; ++r) {
        // Each record starts with its 1-based poll number, matching column 0 on screen.
        QStringList record{QString::number(r + 1)};
        for (int c = 1; c < columnCount(); ++c)
            record.append(m_cells[c][r]);
        records.append(record);
    }
    return records;
}

QVariant PollGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section beyond the title list gets an empty title.
    return section < m_titles.size() ? m_titles[section] : QString();
}
