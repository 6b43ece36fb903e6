#include "FuzzText.h"

#include "access/ui/TabSeparatedText.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;

// A block pasted from a spreadsheet: its rows written out again read back
// the same; without quotes it is nothing but lines of tab-separated cells;
// and cells of any characters survive a copy and paste.

namespace {

// The plain reading of a block without quotes.
QList<QStringList> splitLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    QList<QStringList> rows;
    for (const QString &line : text.split(u'\n'))
        rows.append(line.split(u'\t'));
    return rows;
}

void checkPaste(const QString &text)
{
    const QList<QStringList> rows = TabSeparatedText::parse(text);
    for (const QStringList &row : rows)
        check(!row.isEmpty());
    check(TabSeparatedText::parse(TabSeparatedText::format(rows)) == rows);
    if (!text.contains(u'"'))
        check(rows == splitLines(text));
}

// Cells of any characters: '|' ends a row, '^' a cell within it.
void checkCopy(const QString &text)
{
    QList<QStringList> rows;
    for (const QString &row : text.split(u'|'))
        rows.append(row.split(u'^'));
    const QString block = TabSeparatedText::format(rows);
    check(TabSeparatedText::parse(block) == rows);
    check(block.endsWith(u'\n'));
}

}  // namespace

// First byte: odd for Latin-1 text, even for UTF-16 code units; the rest:
// the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = data[0] & 1
                             ? QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
                             : FuzzText::utf16Fields(data + 1, size - 1, 1).join(u'|');
    checkPaste(text);
    checkCopy(text);
    return 0;
}
