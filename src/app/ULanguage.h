#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The table of user-interface texts and the language files that replace them.
namespace ULanguage {

inline constexpr int Num_Texts = 2100;

// The 2100 built-in English texts, index = row.
QStringList Built_In_Texts();

// Clears UComon::Text_Table and fills it with the built-in texts.
void Load_Default_Texts();

// Decodes a language file: UTF-8/UTF-16 by byte-order mark; without one,
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString Decode_Lang_Bytes(const QByteArray &bytes);

// Applies the lines of a decoded language file to a table of Num_Texts rows.
void Apply_Lang_Text(QStringList &table, const QString &content);

// Applies one language file to UComon::Text_Table; false when it cannot be
// read (the table is then unchanged).
bool Read_Lang_File(const QString &path);

// Built-in texts, then the file of UComon::Language_Name, falling back to
// English (and then to the built-in texts).
void Load_Language();

}  // namespace ULanguage
