#pragma once

#include "foundation/Loaded.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <optional>

// The reading rules shared by every reader of the settings, project and job
// files: the document's first top-level node is the root whatever its name,
// children are found by exact name (first match), and a missing or unreadable
// value falls back to the reader's own default.

struct XmlLoad {
    LoadStatus status = LoadStatus::Missing;
    QString error;  // parser message with line and column, when Malformed
    QDomDocument document;

    bool loaded() const { return status == LoadStatus::Loaded; }
    bool malformed() const { return status == LoadStatus::Malformed; }
    // The first top-level node as an element; null when that node is not an
    // element (an XML declaration or a comment before the root).
    QDomElement root() const;
};

// Deepest element nesting a document may have; a deeper one is Malformed.
inline constexpr int MaxXmlDepth = 256;

// Loads a file whole. A missing file is not an error.
XmlLoad loadXmlFile(const QString &path);
XmlLoad loadXmlBytes(const QByteArray &bytes);

// First child element of parent with exactly this name; null if none.
QDomElement firstChild(const QDomNode &parent, const QString &name);

// Text of the first child element called name when its content is plain
// text (possibly empty); nullopt when missing or holding other nodes.
std::optional<QString> childText(const QDomNode &parent, const QString &name);

// childText, or def when that fails.
QString childTextDef(const QDomNode &parent, const QString &name, const QString &def);

// childText converted by intFromText, or def.
int childIntDef(const QDomNode &parent, const QString &name, int def);

// "1" is the only set value of a flag in the settings and parameter files.
bool isFlagSet(const QString &text);
// "Y" is the only set value of a flag in the access table.
bool isYes(const QString &text);
