/*
 * Works on grids only through their models. Cells are read and written as EditRole text, column 0
 * is skipped, and check-box columns are recognised by their CheckBoxDelegate. Copy and paste share
 * the session's row clipboard, so a row copied in one grid can be pasted into any grid with the
 * same column count. Export builds the text with csvBytes and writes it with writeFileAtomically.
 */
#include "widgets/GridRows.h"

#include "foundation/Cp1252.h"
#include "foundation/AtomicFile.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/MessageService.h"
#include "widgets/WindowContext.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QTableView>

namespace {

constexpr int TextRowUsed = 1100;
constexpr int TextBadShape = 1101;
constexpr int TextNoCopy = 1102;
constexpr int TextFileExists = 1103;

QString cellText(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column), Qt::EditRole).toString();
}

bool isCheckBoxColumn(const QTableView *grid, int column)
{
    return qobject_cast<CheckBoxDelegate *>(grid->itemDelegateForColumn(column)) != nullptr;
}

// True when a column other than the check-box ones holds non-blank text.
bool rowInUse(const QTableView *grid, int row)
{
    const QAbstractItemModel *model = grid->model();
    // Starting at 1 means the row number in column 0 never makes a row count as used.
    for (int c = 1; c < model->columnCount(); ++c) {
        if (!isCheckBoxColumn(grid, c) && !cellText(model, row, c).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString csvLine(const QTableView *grid, const QStringList &cells)
{
    QString line;
    // cells[c - 1] belongs to model column c, so a hidden column drops its cell. With cells A, B,
    // C and column 2 hidden, the line is A;C; followed by CR LF.
    for (int c = 1; c <= cells.size(); ++c) {
        if (!grid->isColumnHidden(c))
            line += cells.at(c - 1) + QLatin1Char(';');
    }
    return line + QStringLiteral("\r\n");
}

}  // namespace

GridRows::GridRows(const WindowContext &context)
    : m_context(context)
{
}

void GridRows::copyRow(const QTableView *grid, int row) const
{
    const QAbstractItemModel *model = grid->model();
    QStringList &clipboard = m_context.session().rowClipboard();
    // Clearing first means the clipboard always holds exactly one row: columnCount minus one
    // texts.
    clipboard.clear();
    for (int c = 1; c < model->columnCount(); ++c)
        clipboard.append(cellText(model, row, c));
}

bool GridRows::pasteRow(QTableView *grid, int row, bool allowed) const
{
    QWidget *parent = grid->window();
    QAbstractItemModel *model = grid->model();
    MessageService &messages = m_context.messages();
    const QStringList &clipboard = m_context.session().rowClipboard();
    // The checks run in this order: permission, then shape, then the overwrite question, so the
    // user is asked only when the paste can go ahead.
    if (!allowed) {
        messages.error(parent, m_context.text(TextNoCopy));
        return false;
    }
    // A grid with 5 model columns needs 4 clipboard texts, one for each column after the row
    // number.
    if (clipboard.size() + 1 != model->columnCount()) {
        messages.error(parent, m_context.text(TextBadShape));
        return false;
    }
    if (rowInUse(grid, row) && !messages.ask(parent, m_context.text(TextRowUsed)))
        return false;
    for (int c = 1; c < model->columnCount(); ++c)
        model->setData(model->index(row, c), clipboard.at(c - 1), Qt::EditRole);
    return true;
}

QByteArray GridRows::csvBytes(const QTableView *grid, int keyColumn)
{
    const QAbstractItemModel *model = grid->model();
    const int columns = model->columnCount();
    QStringList titles;
    for (int c = 1; c < columns; ++c)
        titles.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    QString text;
    // QStringList::value gives an empty string for an index out of range, so a key column past the
    // last column also yields no bytes.
    if (titles.value(keyColumn - 1).isEmpty())
        return QByteArray();
    text += csvLine(grid, titles);
    // The key cell is not trimmed here, so a cell holding only spaces does not end the rows.
    for (int r = 0; r < model->rowCount() && !cellText(model, r, keyColumn).isEmpty(); ++r) {
        QStringList cells;
        for (int c = 1; c < columns; ++c)
            cells.append(cellText(model, r, c));
        text += csvLine(grid, cells);
    }
    return encodeCp1252(text);
}

QString GridRows::chooseCsvFile(QWidget *parent) const
{
    const std::optional<Project> &project = m_context.session().project();
    QString path = m_context.messages().saveFileName(parent, QString(), project ? project->folder() : QString(),
                                                     QString(), QStringLiteral("CSV File (*.csv)"));
    // A name without a suffix gets .csv added: rows becomes rows.csv, while rows.txt stays as
    // typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return path;
}

bool GridRows::exportCsv(QTableView *grid, int keyColumn) const
{
    QWidget *parent = grid->window();
    MessageService &messages = m_context.messages();
    const QString path = chooseCsvFile(parent);
    if (path.isEmpty())
        return false;
    // Only Yes overwrites; No and Cancel both end the export with false.
    if (QFileInfo::exists(path)
        && messages.show(parent, MessageService::Icon::Question, MessageService::Buttons::YesNoCancel,
                         m_context.text(TextFileExists))
               != MessageService::Answer::Yes)
        return false;
    QString error;
    if (!writeFileAtomically(path, csvBytes(grid, keyColumn), &error)) {
        messages.error(parent, path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}
