/*
 * Holds one request list as AccessMaxRows rows of text for a QTableView, with column 0 being the
 * computed row number. Each edit becomes a span of rows before and after, pushed as an
 * AccessRowsCommand when an undo stack is set. Undo and redo then come back through replaceRows,
 * which writes the rows after loading, drops stale marks, repaints and emits rowsEdited. The
 * cached list length and the marked cells are kept in step there and in allRowsChanged.
 */
#include "access/ui/AccessGridModel.h"

#include "access/AccessTexts.h"
#include "access/ui/AccessRowsCommand.h"
#include "foundation/TextTable.h"
#include "widgets/WindowLook.h"

#include <QUndoStack>

namespace {

using Column = AccessGridModel::Column;
using Editor = AccessGridModel::Editor;
using F = AccessField;

const QColor Orange(255, 216, 176);
const QColor Cyan(224, 250, 254);
const QColor Green(168, 255, 168);
const QColor Pink(252, 214, 244);
const QColor Yellow(255, 255, 168);
const QColor Violet(213, 213, 255);
const QColor White(255, 255, 255);

QList<Column> readColumns()
{
    return {{F::Enable, 1849, Editor::Check, 50, Orange},  {F::SlaveId, 256, Editor::Text, 60, Cyan},
            {F::Type, 257, Editor::List, 115, Cyan},       {F::Address, 258, Editor::Text, 60, Cyan},
            {F::NPoint, 259, Editor::Text, 60, Cyan},      {F::PollTime, 260, Editor::Text, 64, Green},
            {F::MaxError, 261, Editor::Text, 64, Green},   {F::Position, 262, Editor::List, 61, Pink},
            {F::Bit, 263, Editor::List, 64, Pink},         {F::Swap, 812, Editor::Check, 40, Yellow},
            {F::SwapWord, 951, Editor::Check, 80, Yellow}, {F::Mnemonic, 264, Editor::Text, 268, White}};
}

QList<Column> writeColumns()
{
    return {{F::Enable, 1850, Editor::Check, 50, Orange},   {F::SlaveId, 266, Editor::Text, 60, Cyan},
            {F::Type, 267, Editor::List, 115, Cyan},        {F::Address, 268, Editor::Text, 60, Cyan},
            {F::NPoint, 269, Editor::Text, 60, Cyan},       {F::PollTime, 270, Editor::Text, 64, Green},
            {F::OnChange, 271, Editor::Check, 68, Green},   {F::MaxError, 272, Editor::Text, 64, Green},
            {F::Position, 273, Editor::List, 64, Pink},     {F::Bit, 274, Editor::List, 64, Pink},
            {F::Swap, 813, Editor::Check, 40, Yellow},      {F::SwapWord, 952, Editor::Check, 80, Yellow},
            {F::ForceF16, 1827, Editor::Check, 65, Violet}, {F::Mnemonic, 275, Editor::Text, 132, White}};
}

}  // namespace

AccessGridModel::AccessGridModel(AccessList list, QObject *parent)
    : QAbstractTableModel(parent),
      m_list(list),
      m_columns(list == AccessList::Read ? readColumns() : writeColumns())
{
    // Every row starts as the blank row, and the titles stay empty strings until retranslate, so
    // the headers show nothing before it.
    m_rows.fill(blankAccessRow(), AccessMaxRows);
    m_titles.fill(QString(), columnCount());
    m_listLength = int(accessListLength(m_rows));
}

bool AccessGridModel::holdsData(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const AccessRow &r = m_rows.at(row);
    for (const Column &c : m_columns) {
        // Check-box columns are skipped, so a row that is blank but for its Enable flag counts as
        // empty.
        if (c.editor != Editor::Check && !r.field(c.field).trimmed().isEmpty())
            return true;
    }
    return false;
}

int AccessGridModel::firstRowWithData(int from) const
{
    for (int row = qMax(from, 0); row < m_rows.size(); ++row) {
        if (holdsData(row))
            return row;
    }
    return -1;
}

QColor AccessGridModel::shaded(const QColor &colour)
{
    return colour.darker(125);
}

// The result is a grid column, one more than the index in m_columns, because column 0 is the row
// number.
int AccessGridModel::columnOf(AccessField field) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).field == field)
            return c + 1;
    }
    return -1;
}

void AccessGridModel::clearRows()
{
    // This is not pushed onto the undo stack, and the marks go too, since they name cells of the
    // old rows.
    m_rows.fill(blankAccessRow(), AccessMaxRows);
    m_marked.clear();
    allRowsChanged();
}

void AccessGridModel::setRows(const QList<AccessRow> &rows)
{
    // Rows beyond AccessMaxRows are dropped, and rows past the given ones keep their old content.
    const qsizetype count = qMin<qsizetype>(rows.size(), AccessMaxRows);
    for (qsizetype i = 0; i < count; ++i)
        m_rows[i] = rows.at(i);
    m_marked.clear();
    allRowsChanged();
}

void AccessGridModel::insertAccessRow(int index, bool firstEnable, int count)
{
    // The shifts are applied to a copy and handed to changeRows, so count inserts make one undo
    // step rather than count.
    QList<AccessRow> rows = m_rows;
    for (int i = 0; i < count; ++i)
        ::insertAccessRow(rows, index, firstEnable);
    changeRows(rows);
}

void AccessGridModel::deleteAccessRow(int index, int count)
{
    QList<AccessRow> rows = m_rows;
    for (int i = 0; i < count; ++i)
        ::deleteAccessRow(rows, index);
    changeRows(rows);
}

void AccessGridModel::changeRows(const QList<AccessRow> &rows)
{
    // Narrows the change to the span between the first and last differing rows: if only rows 3 and
    // 5 differ, the command covers rows 3 to 5, three rows, with row 4 unchanged.
    const int size = int(qMin<qsizetype>(rows.size(), m_rows.size()));
    int first = 0;
    while (first < size && rows.at(first) == m_rows.at(first))
        ++first;
    if (first == size)
        return;
    int last = size - 1;
    while (last > first && rows.at(last) == m_rows.at(last))
        --last;
    const QList<AccessRow> after = rows.mid(first, last - first + 1);
    if (!m_undoStack) {
        replaceRows(first, after);
        return;
    }
    // QUndoStack::push runs the command's redo at once, so the rows are replaced through
    // replaceRows either way.
    m_undoStack->push(new AccessRowsCommand(this, first, m_rows.mid(first, last - first + 1), after));
}

void AccessGridModel::replaceRows(int first, const QList<AccessRow> &rows)
{
    // Rows that would run past the end are cut off; a negative first or an empty list changes
    // nothing.
    const int count = int(qMin<qsizetype>(rows.size(), m_rows.size() - first));
    if (first < 0 || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        AccessRow &row = m_rows[first + i];
        const AccessRow &from = rows.at(i);
        // A mark is dropped only on cells whose text changes, so a failed cell keeps its colour
        // until it is edited.
        if (!m_marked.isEmpty()) {
            for (const Column &c : std::as_const(m_columns)) {
                if (row.field(c.field) != from.field(c.field))
                    m_marked.remove(markKey(first + i, c.field));
            }
        }
        row = from;
    }
    // Column 0 is left out because row numbers never change.
    emit dataChanged(index(first, 1), index(first + count - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
    updateListLength();
    emit rowsEdited();
}

void AccessGridModel::markCell(int row, AccessField field)
{
    const int column = columnOf(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return;
    // markKey is unique per cell as long as each field stays below AccessFieldCount.
    m_marked.insert(markKey(row, field));
    emit dataChanged(index(row, column), index(row, column), {Qt::BackgroundRole});
}

void AccessGridModel::clearMarks()
{
    if (m_marked.isEmpty())
        return;
    m_marked.clear();
    emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

bool AccessGridModel::isMarked(int row, AccessField field) const
{
    return m_marked.contains(markKey(row, field));
}

QColor AccessGridModel::markColour()
{
    return QColor(255, 112, 112);
}

void AccessGridModel::retranslate(const TextTable &texts)
{
    // Column 0's title depends on the list and the rest follow m_columns, so an index into
    // m_titles equals the grid column.
    m_titles = {texts.text(m_list == AccessList::Read ? AccessTexts::ReadNumberTitle
                                                      : AccessTexts::WriteNumberTitle)};
    for (const Column &c : m_columns)
        m_titles.append(texts.text(c.titleText));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int AccessGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AccessMaxRows;
}

int AccessGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant AccessGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Row numbers are shown from 1, while model rows count from 0.
        if (column == 0)
            return QString::number(index.row() + 1);
        return m_rows.at(index.row()).field(m_columns.at(column - 1).field);
    case Qt::BackgroundRole:
        if (column == 0)
            return WindowLook::background();
        // A mark wins over the shade of a row past the end of the list.
        if (!m_marked.isEmpty() && isMarked(index.row(), m_columns.at(column - 1).field))
            return markColour();
        return isPastListEnd(index.row()) ? shaded(m_columns.at(column - 1).colour)
                                          : m_columns.at(column - 1).colour;
    case Qt::TextAlignmentRole:
        if (column == 0)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

bool AccessGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() == 0 || role != Qt::EditRole)
        return false;
    const AccessField field = m_columns.at(index.column() - 1).field;
    const AccessRow &before = m_rows.at(index.row());
    const QString newText = value.toString();
    // Unchanged text is reported as success without a command, so committing an untouched editor
    // leaves nothing to undo.
    if (before.field(field) == newText)
        return true;
    AccessRow after = before;
    after.field(field) = newText;
    if (m_undoStack)
        m_undoStack->push(new AccessRowsCommand(this, index.row(), {before}, {after}));
    else
        replaceRows(index.row(), {after});
    return true;
}

Qt::ItemFlags AccessGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant AccessGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void AccessGridModel::allRowsChanged()
{
    // The length is recomputed outright and every cell repainted, since a load may change any row.
    m_listLength = int(accessListLength(m_rows));
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
}

void AccessGridModel::updateListLength()
{
    const int length = int(accessListLength(m_rows));
    if (length == m_listLength)
        return;
    // Only rows whose shading can flip are repainted: a length growing from 3 to 5 repaints from
    // row 4 to the last row, and rows 0 to 3 keep their background.
    const int first = qMin(length, m_listLength) + 1;
    m_listLength = length;
    if (first < rowCount())
        emit dataChanged(index(first, 1), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}
