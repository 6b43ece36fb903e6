#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The language file of the built-in English texts, shipped as English.lng:
// the template a translator starts from. One "STR<n> = text" line for every
// row that has a built-in text, written so that reading the file gives back
// exactly the built-in texts.
namespace LanguageTemplate {

// Rows that hold a built-in text, ascending (the other rows hold the
// one-blank filler).
QList<int> textRows();

// The line of one row; a text that begins or ends with a blank (or is
// empty) is quoted with pilcrows. Empty when the text cannot stand on a line
// (a line break, a pilcrow or a comment mark inside it).
QString line(int row, const QString &text);

// Rows whose built-in text cannot stand on a line.
QList<int> unwritableRows();

// The whole English.lng: header comment and one line a row, LF line ends.
QString englishFileText();
// englishFileText() as the file's bytes: UTF-8 with byte-order mark.
QByteArray englishFileBytes();

}  // namespace LanguageTemplate
