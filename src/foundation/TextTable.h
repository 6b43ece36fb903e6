#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The user-interface texts by row number: the built-in English texts,
// replaced row by row by a language file ("STR12 = text" lines).
class TextTable {
public:
    static constexpr int RowCount = 3000;

    // Starts with the built-in texts.
    TextTable();

    // Row n; an empty text for a row out of range.
    QString text(int row) const;
    const QStringList &rows() const { return m_rows; }

    void resetToBuiltIn();
    // Applies the lines of a decoded language file.
    void applyContent(const QString &content);
    // Applies one language file; false when it cannot be read (the table is
    // then unchanged).
    bool applyFile(const QString &path);

    // The built-in English texts, index = row.
    static QStringList builtInTexts();
    // Decodes a language file: UTF-8/UTF-16 by byte-order mark; without one,
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static QString decodeLanguageBytes(const QByteArray &bytes);
    // Applies the lines of a decoded language file to a table of RowCount rows.
    static void applyContent(QStringList &table, const QString &content);

private:
    QStringList m_rows;
};
