#include "foundation/LanguageTemplate.h"

#include "foundation/TextTable.h"
#include "foundation/TextTrim.h"

namespace LanguageTemplate {

namespace {

const QChar Pilcrow(0x00B6);
const QLatin1String CommentMark("/#/");
const QLatin1String Filler(" ");

bool fitsOnLine(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && !text.contains(Pilcrow)
           && !text.contains(CommentMark);
}

}  // namespace

QList<int> textRows()
{
    const QStringList texts = TextTable::builtInTexts();
    QList<int> rows;
    for (int row = 0; row < texts.size(); ++row) {
        if (texts.at(row) != Filler)
            rows.append(row);
    }
    return rows;
}

QString line(int row, const QString &text)
{
    if (!fitsOnLine(text))
        return QString();
    // The reader drops blanks and control characters at both ends of a value.
    const bool quoted = text.isEmpty() || trimBlanks(text) != text;
    const QString value = quoted ? Pilcrow + text + Pilcrow : text;
    return QStringLiteral("STR") + QString::number(row) + QStringLiteral(" = ") + value;
}

QList<int> unwritableRows()
{
    const QStringList texts = TextTable::builtInTexts();
    QList<int> rows;
    for (int row : textRows()) {
        if (line(row, texts.at(row)).isEmpty())
            rows.append(row);
    }
    return rows;
}

QString englishFileText()
{
    QString file = QStringLiteral(
        "/#/ English - the built-in texts of the QX7240 configurator.\n"
        "/#/ Template for a new language: copy this file to <Language>.lng and translate\n"
        "/#/ the text after \"STR<n> = \". Keep the blank before \"=\". A text between\n"
        "/#/ pilcrows keeps its leading and trailing blanks; %1, %2 ... stand for values.\n"
        "/#/ Lines not starting with STR are ignored; \"/#/\" starts a comment.\n"
        "/#/ Generated from the program's built-in texts: do not edit by hand.\n");
    const QStringList texts = TextTable::builtInTexts();
    for (int row : textRows()) {
        file += line(row, texts.at(row));
        file += QLatin1Char('\n');
    }
    return file;
}

QByteArray englishFileBytes()
{
    return QByteArray("\xEF\xBB\xBF") + englishFileText().toUtf8();
}

}  // namespace LanguageTemplate
