/*
 * Converts between a list of rows of cells and the text of a clipboard block, so that text from
 * format is read back by parse as the same rows. format quotes a cell only when it needs it. parse
 * reads the text one character at a time with two flags: whether a quote may still open the
 * current cell, and whether it is inside quotes.
 */
#include "access/ui/TabSeparatedText.h"

namespace TabSeparatedText {

namespace {

QString quoted(const QString &cell)
{
    // A plain cell is left as it is, so ordinary spreadsheet text keeps its form.
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"'))
        return cell;
    QString text = cell;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

}  // namespace

QString format(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells.append(quoted(cell));
        // A row with no cells still gives "\n", and an empty list gives empty text.
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool atCellStart = true;
    bool inQuotes = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c != u'"') {
                cell += c;
            } else if (i + 1 < size && text.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        // A quote opens quoting only as the first character of a cell. Elsewhere it is kept as a
        // plain character, and so are any characters after a closing quote.
        if (c == u'"' && atCellStart) {
            inQuotes = true;
            atCellStart = false;
        } else if (c == u'\t') {
            row.append(cell);
            cell.clear();
            atCellStart = true;
        } else if (c == u'\n' || c == u'\r') {
            // "\r\n" counts as one break, and a lone "\r" also ends a row.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            atCellStart = true;
        } else {
            cell += c;
            atCellStart = false;
        }
    }
    // After a final line break the flags, the cell and the row are all reset, so no empty row is
    // added. The text "\"\"" still leaves atCellStart false and gives one row with one empty cell.
    if (!atCellStart || !cell.isEmpty() || !row.isEmpty())
        rows.append(row << cell);
    return rows;
}

}  // namespace TabSeparatedText
