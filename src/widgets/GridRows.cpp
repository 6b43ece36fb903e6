#include "widgets/GridRows.h"

#include "foundation/Cp1252.h"
#include "foundation/AtomicFile.h"
#include "foundation/UComon.h"
#include "widgets/GridDelegates.h"
#include "widgets/MessageService.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QTableView>

namespace UComon {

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
    for (int c = 1; c < model->columnCount(); ++c) {
        if (!isCheckBoxColumn(grid, c) && !cellText(model, row, c).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString csvLine(const QTableView *grid, const QStringList &cells)
{
    QString line;
    for (int c = 1; c <= cells.size(); ++c) {
        if (!grid->isColumnHidden(c))
            line += cells.at(c - 1) + QLatin1Char(';');
    }
    return line + QStringLiteral("\r\n");
}

QString chooseCsvFile(QTableView *grid)
{
    QString path = MessageService::saveFileName(grid->window(), QString(), pathProject, QString(),
                                                  QStringLiteral("CSV File (*.csv)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return path;
}

}  // namespace

void copyGridRow(const QTableView *grid, int row)
{
    const QAbstractItemModel *model = grid->model();
    rowClipboard.clear();
    for (int c = 1; c < model->columnCount(); ++c)
        rowClipboard.append(cellText(model, row, c));
}

bool pasteGridRow(QTableView *grid, int row, bool allowed)
{
    QWidget *parent = grid->window();
    QAbstractItemModel *model = grid->model();
    if (!allowed) {
        MessageService::Error(parent, Text(TextNoCopy));
        return false;
    }
    if (rowClipboard.size() + 1 != model->columnCount()) {
        MessageService::Error(parent, Text(TextBadShape));
        return false;
    }
    if (rowInUse(grid, row) && !MessageService::Ask(parent, Text(TextRowUsed)))
        return false;
    for (int c = 1; c < model->columnCount(); ++c)
        model->setData(model->index(row, c), rowClipboard.at(c - 1), Qt::EditRole);
    return true;
}

QByteArray gridCsvBytes(const QTableView *grid, int keyColumn)
{
    const QAbstractItemModel *model = grid->model();
    const int columns = model->columnCount();
    QStringList titles;
    for (int c = 1; c < columns; ++c)
        titles.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    QString text;
    if (titles.value(keyColumn - 1).isEmpty())
        return QByteArray();
    text += csvLine(grid, titles);
    for (int r = 0; r < model->rowCount() && !cellText(model, r, keyColumn).isEmpty(); ++r) {
        QStringList cells;
        for (int c = 1; c < columns; ++c)
            cells.append(cellText(model, r, c));
        text += csvLine(grid, cells);
    }
    return encodeCp1252(text);
}

bool exportGridCsv(QTableView *grid, int keyColumn)
{
    QWidget *parent = grid->window();
    const QString path = chooseCsvFile(grid);
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path)
        && MessageService::Show(parent, MessageService::Icon::Question,
                                MessageService::Buttons::YesNoCancel, Text(TextFileExists))
               != MessageService::Answer::Yes)
        return false;
    QString error;
    if (!writeFileAtomically(path, gridCsvBytes(grid, keyColumn), &error)) {
        MessageService::Error(parent, path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

}  // namespace UComon
