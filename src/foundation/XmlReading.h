#pragma once

#include "foundation/FileReading.h"
#include "foundation/Loaded.h"

#include <QString>

#include <memory>
#include <optional>

// The reading rules shared by every reader of the settings, project and job
// files: the document's first top-level node is the root whatever its name,
// children are found by exact name (first match), and a missing or unreadable
// value falls back to the reader's own default.
//
// Bounds: a file larger than MaxReadFileBytes, holding more than
// MaxXmlItems tags and attributes, or nesting elements deeper than
// MaxXmlDepth is refused (Malformed) before or while it is parsed, so that
// the memory a document takes stays in proportion to what a reader keeps.
// A DOCTYPE is skipped; no entity beyond the five predefined is expanded.

// Deepest element nesting a document may have; a deeper one is Malformed.
inline constexpr int MaxXmlDepth = 256;
// Most tags and attributes ('<' and '=' characters) a document may hold.
inline constexpr qsizetype MaxXmlItems = 262144;

namespace pugi {
struct xml_node_struct;
}

namespace pugi {
struct xml_attribute_struct;
}

// A read-only attribute of an XmlNode, for readers that take every
// attribute of many elements in one pass; null past the last.
class XmlAttribute {
public:
    bool isNull() const { return m_attribute == nullptr; }
    const char *utf8Name() const;
    QString value() const;
    // The value as the parser holds it (UTF-8), valid as long as the tree.
    QByteArrayView utf8Value() const;
    XmlAttribute next() const;

private:
    friend class XmlNode;
    explicit XmlAttribute(pugi::xml_attribute_struct *a) : m_attribute(a) {}
    pugi::xml_attribute_struct *m_attribute = nullptr;
};

// A read-only node of an XmlTree; null when not found. Valid as long as
// the tree it came from.
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return m_node == nullptr; }
    bool isElement() const;
    QString name() const;
    // First child element with exactly this name; null if none.
    XmlNode firstChildElement(const char *utf8Name) const;
    // Child nodes of any kind (elements, text, comments, instructions).
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    qsizetype childCount() const;
    // The element's text when its content is plain text or CDATA (possibly
    // empty); nullopt when it holds other nodes.
    std::optional<QString> text() const;
    std::optional<QString> attribute(const char *utf8Name) const;
    XmlAttribute firstAttribute() const;

private:
    friend class XmlTree;
    explicit XmlNode(pugi::xml_node_struct *node) : m_node(node) {}
    pugi::xml_node_struct *m_node = nullptr;
};

// A parsed document. When Malformed, error names the fault with its line
// and column, and partialRoot() gives what was read before the fault.
class XmlTree {
public:
    LoadStatus status = LoadStatus::Missing;
    QString error;
    // Malformed because the text is not well-formed XML (rather than a
    // file that cannot be read or is over a bound).
    bool notWellFormed = false;

    bool loaded() const { return status == LoadStatus::Loaded; }
    bool malformed() const { return status == LoadStatus::Malformed; }
    bool missing() const { return status == LoadStatus::Missing; }
    // The first top-level node as an element when the document was read
    // whole; null otherwise, and when that node is not an element (an XML
    // declaration or a comment before the root).
    XmlNode root() const;
    XmlNode partialRoot() const;

private:
    friend XmlTree readXmlBytes(const QByteArray &bytes);
    struct Parsed;
    std::shared_ptr<Parsed> m_parsed;
};

// Reads a file within the bounds of readBoundedFile; a missing file is not
// an error.
XmlTree readXmlFile(const QString &path);
XmlTree readXmlBytes(const QByteArray &bytes);

// First child element of parent with exactly this name; null if none.
XmlNode firstChild(const XmlNode &parent, const QString &name);
// Text of the first child element called name (see XmlNode::text).
std::optional<QString> childText(const XmlNode &parent, const QString &name);
// childText, or def when that fails.
QString childTextDef(const XmlNode &parent, const QString &name, const QString &def);
// childText converted by intFromText, or def.
int childIntDef(const XmlNode &parent, const QString &name, int def);

// An attribute or text value held as UTF-8, decoded as XmlAttribute::value
// decodes it (a U+FEFF at its start is kept as part of the value).
QString xmlValueText(QByteArrayView utf8);

// "1" is the only set value of a flag in the settings and parameter files.
bool isFlagSet(const QString &text);
// "Y" is the only set value of a flag in the access table.
bool isYes(const QString &text);

