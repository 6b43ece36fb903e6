/*
 * Builds the text table from the built-in English rows and overlays language files one line at a
 * time. applyFile reads the file, decodeLanguageBytes turns the bytes into text, and applyContent
 * splits that text into lines. applyLine then parses each line into a row number and a value. A
 * line that does not parse, or that names a row outside the table, changes nothing.
 */
#include "foundation/TextTable.h"

#include "foundation/FileReading.h"

#include "foundation/Cp1252.h"
#include "foundation/IntText.h"
#include "foundation/TextTrim.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QChar Pilcrow(0x00B6);

// Row addressed by a line: the text between "STR" and the character before
// the first "=", so "STR12 = x" is row 12 and "STR12=x" is row 1.
int lineIndex(const QString &line, qsizetype equals)
{
    if (equals < 0)
        return -1;
    // Example: in "STR12 = x" the "=" is at 6, so 2 characters from position 3 give "12"; "STR=x"
    // and "STR1=x" give no row.
    const qsizetype length = equals - 4;
    if (length <= 0)
        return -1;
    return intFromText(trimBlanks(line.mid(3, length)), -1);
}

// The value of a line; false when the line must be skipped.
bool lineValue(const QString &line, qsizetype equals, QString *value)
{
    QString v = trimBlanks(line.mid(equals + 1));
    if (v.isEmpty())
        return false;
    // Text from "/#/" on is a comment; a value left empty keeps the row's current text.
    const qsizetype comment = v.indexOf(QStringLiteral("/#/"));
    if (comment >= 0) {
        v = trimBlanks(v.left(comment));
        if (v.isEmpty())
            return false;
    }
    // A pilcrow opens and closes a value so that it can keep blanks: "¶ Hi ¶ /#/ note" gives " Hi
    // ".
    if (v.startsWith(Pilcrow))
        v.remove(0, 1);
    const qsizetype quote = v.indexOf(Pilcrow);
    if (quote >= 0)
        v.truncate(quote);
    *value = v;
    return true;
}

void applyLine(QStringList &table, const QString &rawLine)
{
    const QString line = trimBlanks(rawLine);
    if (!line.startsWith(QLatin1String("STR")))
        return;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const int index = lineIndex(line, equals);
    // The row must be below both RowCount and the table's size, so a shorter table is never grown.
    if (index < 0 || index >= TextTable::RowCount || index >= table.size())
        return;
    QString value;
    if (lineValue(line, equals, &value))
        table[index] = value;
}

}  // namespace

TextTable::TextTable()
    : m_rows(builtInTexts())
{
}

QString TextTable::text(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QString();
}

void TextTable::resetToBuiltIn()
{
    m_rows = builtInTexts();
}

void TextTable::applyContent(const QString &content)
{
    applyContent(m_rows, content);
}

bool TextTable::applyFile(const QString &path)
{
    const FileBytes file = readBoundedFile(path);
    if (!file.loaded())
        return false;
    applyContent(decodeLanguageBytes(file.value));
    return true;
}

QString TextTable::decodeLanguageBytes(const QByteArray &bytes)
{
    // A byte-order mark is dropped before decoding. Without one, a strict UTF-8 pass decides, and
    // any invalid sequence sends the whole file to Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(bytes);
}

void TextTable::applyContent(QStringList &table, const QString &content)
{
    // Lines end at CR LF, LF or CR.
    qsizetype start = 0;
    const qsizetype size = content.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && content.at(end) != u'\r' && content.at(end) != u'\n')
            ++end;
        applyLine(table, content.mid(start, end - start));
        // CR LF counts as one break, so it yields no extra empty line; a last line without a break
        // is still applied.
        if (end < size && content.at(end) == u'\r' && end + 1 < size && content.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
}
