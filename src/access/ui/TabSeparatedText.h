#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Blocks of cells as spreadsheets put them on the clipboard: cells split by
// tabs, rows by line breaks; a cell holding a tab, a line break or a quote
// is put in quotes with its quotes doubled.
namespace TabSeparatedText {

// Each row ended by "\n".
QString format(const QList<QStringList> &rows);
// The rows of a block; a last line break ends the last row and does not
// start another. Empty text gives no rows.
QList<QStringList> parse(const QString &text);

}  // namespace TabSeparatedText
