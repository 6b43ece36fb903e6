#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// Replaces a file atomically: either the whole new content is in place or
// the old file is untouched. On failure *error holds the system's reason.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Serialises a document without any whitespace between nodes (UTF-8, no
// declaration) and writes it with writeFileAtomically.
bool writeXmlDocument(const QString &path, const QDomDocument &document, QString *error);
QByteArray xmlDocumentBytes(const QDomDocument &document);

// The text without the characters that XML 1.0 cannot hold (control
// characters other than tab, line feed and carriage return, unpaired
// surrogates, U+FFFE and U+FFFF): written raw, they would make the whole
// file unreadable.
QString xmlSafeText(const QString &text);
