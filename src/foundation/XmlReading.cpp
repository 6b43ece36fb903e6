#include "foundation/XmlReading.h"

#include "foundation/IntText.h"

#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// QString::fromUtf8 drops a byte-order mark at the start of its input, but
// inside a document a U+FEFF at the start of a value is part of the value.
QString valueFromUtf8(QByteArrayView utf8)
{
    static constexpr char Bom[] = "\xEF\xBB\xBF";
    if (!utf8.startsWith(QByteArrayView(Bom, 3)))
        return QString::fromUtf8(utf8);  // the usual case, without a copy
    QString marks;
    while (utf8.startsWith(QByteArrayView(Bom, 3))) {
        marks += QChar(0xFEFF);
        utf8 = utf8.sliced(3);
    }
    return marks + QString::fromUtf8(utf8);
}


// Kept as nodes: the declaration, comments and instructions (a node before
// the root means "no root"). Whitespace-only text is dropped; a DOCTYPE is
// skipped; only the predefined and character entities are expanded. Text
// outside the root is kept (as a fragment would be) so that it is refused.
constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                | pugi::parse_pi | pugi::parse_fragment;

QString atPosition(const QString &message, const QByteArray &text, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, text.size());
    const char *begin = text.constData();
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(offset - (p - begin)))));
         ++p) {
        ++line;
        lineStart = (p - begin) + 1;
    }
    qsizetype column = 1;
    for (qsizetype i = lineStart; i < offset; ++i)
        column += (quint8(begin[i]) & 0xC0) != 0x80;  // characters, not bytes
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

// Offset of the first byte that is not valid UTF-8 or is a character XML
// cannot hold; -1 when there is none.
qsizetype firstBadByte(const QByteArray &text)
{
    const auto *p = reinterpret_cast<const quint8 *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Highs = 0x8080808080808080ULL;
    while (i < n) {
        // Eight bytes at a time while they are all printable ASCII.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, sizeof word);
            const bool lowByte = ((word - 0x20 * Ones) & ~word & Highs) != 0;
            if ((word & Highs) != 0 || lowByte)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const quint8 c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return i;
            ++i;
            continue;
        }
        int length = 0;
        quint32 code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        static constexpr quint32 smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)
            || code == 0xFFFE || code == 0xFFFF)
            return i;
        i += length;
    }
    return -1;
}

// The encoding named in the XML declaration, empty when none is named.
QByteArray declaredEncoding(const QByteArray &text)
{
    if (!text.startsWith("<?xml"))
        return {};
    const qsizetype end = text.indexOf("?>");
    if (end < 0 || end > 512)
        return {};
    const QByteArray declaration = text.left(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < end && (declaration.at(i) == ' ' || declaration.at(i) == '='))
        ++i;
    if (i >= end || (declaration.at(i) != '"' && declaration.at(i) != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration.at(i), i + 1);
    return close < 0 ? QByteArray() : declaration.mid(i + 1, close - i - 1).toLower();
}

bool isUtf16Or32(const QByteArray &text)
{
    return text.startsWith("\xFE\xFF") || text.startsWith("\xFF\xFE") || text.startsWith(QByteArray("\0\0\xFE\xFF", 4));
}

std::optional<QString> tooManyItems(const QByteArray &text)
{
    // Counted in blocks of at most 255 bytes into a byte-wide sum, a loop
    // the compiler turns into vector instructions.
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype items = 0;
    for (qsizetype i = 0; i < n;) {
        const qsizetype end = std::min<qsizetype>(n, i + 255);
        quint8 block = 0;
        for (; i < end; ++i)
            block += quint8((p[i] == '<') | (p[i] == '='));
        items += block;
    }
    if (items <= MaxXmlItems)
        return std::nullopt;
    return QStringLiteral("it holds more than %1 tags and attributes").arg(MaxXmlItems);
}

}  // namespace

struct XmlTree::Parsed {
    QByteArray buffer;  // parsed in place: the tree's texts point into it
    pugi::xml_document document;
    bool whole = false;
};

namespace {

// The first fault of a parsed tree that the parser lets pass: a second
// top-level element, text outside the root, or nesting deeper than
// MaxXmlDepth. Returns the node at fault, or null.
std::pair<pugi::xml_node, QString> structureFault(const pugi::xml_document &document)
{
    int elements = 0;
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && ++elements > 1)
            return {n, QStringLiteral("extra content after the root element")};
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            return {n, QStringLiteral("text outside the root element")};
    }
    if (elements == 0)
        return {document, QStringLiteral("no root element")};
    // Depth first without recursion.
    int depth = 0;
    pugi::xml_node n = document.first_child();
    while (n) {
        if (n.type() == pugi::node_element && depth + 1 > MaxXmlDepth)
            return {n, QStringLiteral("elements nested deeper than %1 levels").arg(MaxXmlDepth)};
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == document)
                return {};
        }
        if (n)
            n = n.next_sibling();
    }
    return {};
}

}  // namespace

XmlTree readXmlBytes(const QByteArray &bytes)
{
    XmlTree tree;
    tree.status = LoadStatus::Malformed;
    if (bytes.size() > MaxReadFileBytes) {
        tree.error = tooLargeMessage(MaxReadFileBytes);
        return tree;
    }
    if (const std::optional<QString> many = tooManyItems(bytes)) {
        tree.error = *many;
        return tree;
    }
    auto parsed = std::make_shared<XmlTree::Parsed>();
    tree.m_parsed = parsed;
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    QByteArray &text = parsed->buffer;
    if (isUtf16Or32(bytes)) {
        text = bytes;
        encoding = pugi::encoding_auto;
    } else {
        text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        const QByteArray label = declaredEncoding(text);
        if (!label.isEmpty() && label != "utf-8" && label != "utf8") {
            QStringDecoder decoder(label.constData());
            if (!decoder.isValid()) {
                tree.error = QStringLiteral("the encoding %1 is not known").arg(QString::fromLatin1(label));
                return tree;
            }
            const QString decoded = decoder.decode(text);
            if (decoder.hasError()) {
                tree.error = QStringLiteral("it is not valid %1 text").arg(QString::fromLatin1(label));
                tree.notWellFormed = true;
                return tree;
            }
            text = decoded.toUtf8();
        }
        if (const qsizetype bad = firstBadByte(text); bad >= 0) {
            tree.error = atPosition(QStringLiteral("a byte that is not a character of UTF-8 XML"), text, bad);
            tree.notWellFormed = true;
            return tree;
        }
    }
    // pugixml parses the buffer in place and keeps pointers into it; lines
    // and columns are counted in the text as it was.
    const QByteArray source = text;
    const pugi::xml_parse_result result =
        encoding == pugi::encoding_utf8
            ? parsed->document.load_buffer_inplace(text.data(), size_t(text.size()), ParseFlags, encoding)
            : parsed->document.load_buffer(text.constData(), size_t(text.size()), ParseFlags, encoding);
    if (!result) {
        tree.error = atPosition(QString::fromUtf8(result.description()), source, qsizetype(result.offset));
        tree.notWellFormed = true;
        return tree;
    }
    const auto [node, fault] = structureFault(parsed->document);
    if (!fault.isEmpty()) {
        // An element's offset is that of its name; its tag begins one before.
        const qsizetype offset = node == parsed->document ? source.size()
                                 : qsizetype(node.offset_debug()) - (node.type() == pugi::node_element);
        tree.error = atPosition(fault, source, offset);
        tree.notWellFormed = true;
        return tree;
    }
    parsed->whole = true;
    tree.status = LoadStatus::Loaded;
    return tree;
}

XmlTree readXmlFile(const QString &path)
{
    const FileBytes file = readBoundedFile(path);
    if (!file.loaded()) {
        XmlTree tree;
        tree.status = file.status;
        tree.error = file.error;
        return tree;
    }
    return readXmlBytes(file.value);
}

XmlNode XmlTree::partialRoot() const
{
    if (!m_parsed)
        return {};
    const pugi::xml_node first = m_parsed->document.first_child();
    return first.type() == pugi::node_element ? XmlNode(first.internal_object()) : XmlNode();
}

XmlNode XmlTree::root() const
{
    return m_parsed && m_parsed->whole ? partialRoot() : XmlNode();
}

bool XmlNode::isElement() const
{
    return pugi::xml_node(m_node).type() == pugi::node_element;
}

QString XmlNode::name() const
{
    return QString::fromUtf8(pugi::xml_node(m_node).name());
}

XmlNode XmlNode::firstChildElement(const char *utf8Name) const
{
    return XmlNode(pugi::xml_node(m_node).child(utf8Name).internal_object());
}

XmlNode XmlNode::firstChild() const
{
    return XmlNode(pugi::xml_node(m_node).first_child().internal_object());
}

XmlNode XmlNode::nextSibling() const
{
    return XmlNode(pugi::xml_node(m_node).next_sibling().internal_object());
}

qsizetype XmlNode::childCount() const
{
    qsizetype count = 0;
    for (pugi::xml_node n = pugi::xml_node(m_node).first_child(); n; n = n.next_sibling())
        ++count;
    return count;
}

std::optional<QString> XmlNode::text() const
{
    const pugi::xml_node element(m_node);
    if (!element)
        return std::nullopt;
    const pugi::xml_node first = element.first_child();
    if (!first)
        return QString();
    if (!first.next_sibling()) {  // the usual case: one text node
        if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)
            return std::nullopt;
        return valueFromUtf8(first.value());
    }
    QByteArray text;
    for (pugi::xml_node n = first; n; n = n.next_sibling()) {
        if (n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata)
            return std::nullopt;
        text += n.value();
    }
    return valueFromUtf8(text);
}

std::optional<QString> XmlNode::attribute(const char *utf8Name) const
{
    const pugi::xml_attribute a = pugi::xml_node(m_node).attribute(utf8Name);
    if (!a)
        return std::nullopt;
    return valueFromUtf8(a.value());
}

XmlAttribute XmlNode::firstAttribute() const
{
    return XmlAttribute(pugi::xml_node(m_node).first_attribute().internal_object());
}

const char *XmlAttribute::utf8Name() const
{
    return pugi::xml_attribute(m_attribute).name();
}

QString XmlAttribute::value() const
{
    return xmlValueText(utf8Value());
}

QByteArrayView XmlAttribute::utf8Value() const
{
    return QByteArrayView(pugi::xml_attribute(m_attribute).value());
}

QString xmlValueText(QByteArrayView utf8)
{
    // Flags and small numbers ("Y", "N", "0") are most of the values of a
    // table: shared copies of one string each, instead of one allocation each.
    static const std::array<QString, 128> single = [] {
        std::array<QString, 128> texts;
        for (int c = 0; c < 128; ++c)
            texts[size_t(c)] = QString(QChar(c));
        return texts;
    }();
    if (utf8.size() == 1 && utf8.at(0) > 0)
        return single[size_t(utf8.at(0))];
    return valueFromUtf8(utf8);
}

XmlAttribute XmlAttribute::next() const
{
    return XmlAttribute(pugi::xml_attribute(m_attribute).next_attribute().internal_object());
}

XmlNode firstChild(const XmlNode &parent, const QString &name)
{
    if (parent.isNull())
        return {};
    return parent.firstChildElement(name.toUtf8().constData());
}

std::optional<QString> childText(const XmlNode &parent, const QString &name)
{
    const XmlNode element = firstChild(parent, name);
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

QString childTextDef(const XmlNode &parent, const QString &name, const QString &def)
{
    return childText(parent, name).value_or(def);
}

int childIntDef(const XmlNode &parent, const QString &name, int def)
{
    const std::optional<QString> text = childText(parent, name);
    return text ? intFromText(*text, def) : def;
}

bool isFlagSet(const QString &text)
{
    return text == QLatin1String("1");
}

bool isYes(const QString &text)
{
    return text == QLatin1String("Y");
}
