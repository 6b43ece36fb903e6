#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The table of user-interface texts and the language files that replace them.
namespace LanguageText {

inline constexpr int TextCount = 2100;

// The 2100 built-in English texts, index = row.
QStringList builtInTexts();

// Clears UComon::textTable and fills it with the built-in texts.
void loadDefaultTexts();

// Decodes a language file: UTF-8/UTF-16 by byte-order mark; without one,
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeLangBytes(const QByteArray &bytes);

// Applies the lines of a decoded language file to a table of TextCount rows.
void applyLangText(QStringList &table, const QString &content);

// Applies one language file to UComon::textTable; false when it cannot be
// read (the table is then unchanged).
bool readLangFile(const QString &path);

// Built-in texts, then the file of UComon::languageName, falling back to
// English (and then to the built-in texts).
void loadLanguage();

}  // namespace LanguageText
