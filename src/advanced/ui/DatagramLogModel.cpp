/*
 * Presents a DatagramLog as a four-column Qt table model, one row per record, with cell texts and
 * column titles built from the shared TextTable. append() trims the oldest row once the log
 * reaches its limit and then adds the new row at the end, wrapping each change in its matching
 * begin and end calls so attached views stay in step. retranslate() rebuilds the titles and tells
 * views to fetch every header and cell again.
 */
#include "advanced/ui/DatagramLogModel.h"

#include "foundation/TextTable.h"

namespace {

constexpr int ColumnCount = 4;

}  // namespace

DatagramLogModel::DatagramLogModel(const TextTable &texts, QObject *parent)
    : QAbstractTableModel(parent)
    , m_texts(texts)
    , m_titles(datagramTitles(texts))
{
}

void DatagramLogModel::append(const DatagramRecord &record)
{
    // When the log is full, row 0 is removed before the insert, so the new row index is taken
    // after the drop. For example, with limit 3 and rows 0..2, row 0 goes and the new record is
    // inserted at row 2.
    if (m_log.records().size() >= m_log.limit()) {
        beginRemoveRows({}, 0, 0);
        m_log.dropOldest();
        endRemoveRows();
    }
    const int row = int(m_log.records().size());
    beginInsertRows({}, row, row);
    m_log.append(record);
    endInsertRows();
}

void DatagramLogModel::clear()
{
    beginResetModel();
    m_log.clear();
    endResetModel();
}

void DatagramLogModel::retranslate()
{
    m_titles = datagramTitles(m_texts);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Guarded because an empty log has no last row, so index(rowCount() - 1, ...) would not name a
    // cell.
    if (!m_log.records().isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int DatagramLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_log.records().size());
}

int DatagramLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DatagramLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The tool tip shows a cell the column cuts (long datagrams).
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // The cells are rebuilt from the record on every call, and value() gives an empty result for a
    // column the list lacks.
    return datagramCells(m_log.records().at(index.row()), m_texts, false).value(index.column());
}

QVariant DatagramLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
