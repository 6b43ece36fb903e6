/*
 * Reads the request table's XML into an AccessLoad, either keeping each row in the table or
 * handing it to a visitor. The public functions parse bytes or a bounded file into an XmlTree, and
 * loadFromTree runs a Reader over it. read finds the root, readList walks the Read list and then
 * the Write list, and readRow turns one element's attributes into an AccessRowText of views into
 * the parsed document. The first fault stops later rows from being kept but not from being
 * counted, and its message becomes the load's error, so the status stays Malformed.
 */
#include "access/AccessXmlReader.h"

#include "foundation/XmlReading.h"

#include <array>
#include <cstring>

namespace {

// Attribute names as the parser holds them, by field.
const std::array<QByteArray, AccessFieldCount> &attributeNames()
{
    // Built once, on first use, from accessAttribute, so readRow can compare raw UTF-8 attribute
    // names with strcmp instead of converting each name to QString.
    static const std::array<QByteArray, AccessFieldCount> names = [] {
        std::array<QByteArray, AccessFieldCount> n;
        for (int i = 0; i < AccessFieldCount; ++i)
            n[size_t(i)] = accessAttribute(static_cast<AccessField>(i)).toUtf8();
        return n;
    }();
    return names;
}

// The optional fields' defaults as the parser would hold them.
QByteArrayView optionalDefaultUtf8(AccessField f)
{
    // Enable defaults to "Y" and every other optional field to "N". The views point at string
    // literals, so they outlive the parsed document.
    return f == AccessField::Enable ? QByteArrayView("Y") : QByteArrayView("N");
}

// Copies the fields the row text holds into a new AccessRow; an absent field keeps AccessRow's own
// default. text() decodes the views now, because they are valid only while the parsed tree lives.
void keepRow(AccessLoad &load, AccessList list, const AccessRowText &text)
{
    AccessRow row;
    for (int i = 0; i < AccessFieldCount; ++i) {
        const auto f = static_cast<AccessField>(i);
        if (text.has(f))
            row.field(f) = text.text(f);
    }
    load.value.table.rows(list).append(std::move(row));
}

class Reader {
public:
    // required and visit are held by reference and pointer, so a Reader must not outlive the
    // caller's list and visitor; loadFromTree builds and uses it within one expression.
    Reader(const QList<AccessField> &required, DisabledRows disabled, const AccessRowVisitor *visit)
        : m_required(required), m_disabled(disabled), m_visit(visit)
    {
    }

    AccessLoad read(const XmlTree &tree) const;

private:
    // Reads one list into load; false (with load.error) at its first fault.
    bool readList(const XmlNode &root, AccessList list, AccessLoad &load) const;
    QString readRow(const XmlNode &node, AccessList list, AccessRowText *row) const;

    const QList<AccessField> &m_required;
    DisabledRows m_disabled;
    const AccessRowVisitor *m_visit;  // null: rows are kept in the table
};

AccessLoad Reader::read(const XmlTree &tree) const
{
    AccessLoad load;
    // Starts as Malformed and becomes Loaded only at the end when no error was recorded, so every
    // early return reports a failure.
    load.status = LoadStatus::Malformed;
    if (tree.malformed()) {
        // A tree that is not well-formed gets its parser message wrapped; any other tree fault is
        // passed on as it stands. Either way the error is kept and reading goes on.
        load.error = tree.notWellFormed ? QStringLiteral("it is not well-formed XML: %1").arg(tree.error)
                                        : tree.error;
    }
    // A document that is not well-formed still gives the rows before its fault.
    const XmlNode root = tree.partialRoot();
    // Without a root nothing can be read; the tree's own error, when there is one, takes
    // precedence over the missing-root message.
    if (root.isNull()) {
        if (load.error.isEmpty())
            load.error = QStringLiteral("it does not begin with its root element");
        return load;
    }
    // Read comes before Write, which is also the order the visitor sees rows in; a failing Read
    // list leaves the Write list unread.
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        if (!readList(root, list, load))
            return load;
    }
    // An error from a malformed tree keeps the status Malformed even when both lists read without
    // fault, so a partial document is never reported as Loaded.
    if (load.error.isEmpty())
        load.status = LoadStatus::Loaded;
    return load;
}

bool Reader::readList(const XmlNode &root, AccessList list, AccessLoad &load) const
{
    const XmlNode element = root.firstChildElement(accessListElement(list).toUtf8().constData());
    // A missing list element is a fault; an error already recorded from the tree is kept in place
    // of this message.
    if (element.isNull()) {
        if (load.error.isEmpty())
            load.error = QStringLiteral("the element %1 is missing").arg(accessListElement(list));
        return false;
    }
    // Reserves no more than AccessMaxRows, the most rows a list keeps, however many child nodes
    // the element has.
    if (!m_visit)
        load.value.table.rows(list).reserve(qMin<qsizetype>(element.childCount(), AccessMaxRows));
    qsizetype nodes = 0;
    QString fault;
    for (XmlNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        ++nodes;
        // After the first fault, or past AccessMaxRows, a node is only counted, so the
        // rows-in-file counts give the list's full node count for comparison with the rows kept.
        // Example: with a fault at node 5 of 20, rows 1 to 4 are kept and 20 is recorded.
        if (!fault.isEmpty() || nodes > AccessMaxRows)
            continue;  // counted, not kept
        AccessRowText row;
        // Rows are identified by position, so text, comments and other non-element nodes count as
        // rows and fail.
        const QString problem =
            node.isElement() ? readRow(node, list, &row) : QStringLiteral("is not an element");
        if (!problem.isEmpty())
            fault = QStringLiteral("row %1 of %2 %3").arg(nodes).arg(accessListElement(list), problem);
        else if (m_visit)
            (*m_visit)(list, nodes - 1, row);
        else
            keepRow(load, list, row);
    }
    (list == AccessList::Read ? load.value.readRowsInFile : load.value.writeRowsInFile) = nodes;
    if (fault.isEmpty())
        return true;
    // Only the first fault of the whole load is reported; a fault here does not overwrite one from
    // the tree or from the Read list.
    if (load.error.isEmpty())
        load.error = fault;
    return false;
}

QString Reader::readRow(const XmlNode &node, AccessList list, AccessRowText *row) const
{
    const auto &names = attributeNames();
    // Stores the view and sets the field's presence bit. The views point into the parsed document
    // or at literal defaults, so the row is valid only while the tree is.
    const auto keep = [row](AccessField f, QByteArrayView value) {
        row->values[size_t(f)] = value;
        row->present |= 1u << int(f);
    };
    // With EnableOnly, a row whose first Enable attribute is not "Y" is kept with that value
    // alone, and its other attributes are not checked. A row with Enable "Y", or with no Enable,
    // falls through to the full read.
    if (m_disabled == DisabledRows::EnableOnly) {
        for (XmlAttribute a = node.firstAttribute(); !a.isNull(); a = a.next()) {
            if (std::strcmp(a.utf8Name(), names[size_t(AccessField::Enable)].constData()) != 0)
                continue;
            if (a.utf8Value() != QByteArrayView("Y")) {
                keep(AccessField::Enable, a.utf8Value());
                return QString();
            }
            break;
        }
    }
    // One pass over the attributes; the first of a name counts. The file
    // usually holds them in the list's order, so the search starts after
    // the field found last.
    const QList<AccessField> &fields = accessFields(list);
    const qsizetype count = fields.size();
    qsizetype next = 0;
    for (XmlAttribute a = node.firstAttribute(); !a.isNull(); a = a.next()) {
        const char *name = a.utf8Name();
        // Searches the list's fields circularly from next, and k bounds the search to one lap.
        // Example: with fields A, B, C and B found last, the next attribute is compared with C,
        // then A, then B. An attribute that matches no field is ignored.
        for (qsizetype k = 0, i = next; k < count; ++k, i = i + 1 < count ? i + 1 : 0) {
            const AccessField f = fields.at(i);
            if (std::strcmp(name, names[size_t(f)].constData()) != 0)
                continue;
            // A repeated attribute is ignored, so the first occurrence wins; next still moves past
            // it.
            if (!row->has(f))
                keep(f, a.utf8Value());
            next = i + 1 < count ? i + 1 : 0;
            break;
        }
    }
    // For fields the element lacks, an optional one takes its default, and a required one fails
    // the row at the first such field in list order. A field that is neither stays absent.
    for (AccessField f : fields) {
        if (row->has(f))
            continue;
        if (isOptionalField(f))
            keep(f, optionalDefaultUtf8(f));
        else if (m_required.contains(f))
            return QStringLiteral("lacks the attribute %1").arg(accessAttribute(f));
    }
    return QString();
}

AccessLoad loadFromTree(const XmlTree &tree, const QList<AccessField> &required, DisabledRows disabled,
                        const AccessRowVisitor *visit = nullptr)
{
    return Reader(required, disabled, visit).read(tree);
}

AccessLoad loadFromFile(const QString &path, const QList<AccessField> &required, DisabledRows disabled,
                        const AccessRowVisitor *visit)
{
    const XmlTree tree = readXmlFile(path);
    // A missing file gives a default AccessLoad, with no error and no rows.
    if (tree.missing())
        return AccessLoad{};
    // A tree that failed for a reason other than bad XML is reported with its own error and no
    // rows; only a tree that is not well-formed goes on to the partial read.
    if (tree.malformed() && !tree.notWellFormed) {
        AccessLoad load;
        load.status = LoadStatus::Malformed;
        load.error = tree.error;
        return load;
    }
    return loadFromTree(tree, required, disabled, visit);
}

}  // namespace

AccessLoad readAccessXml(const QByteArray &bytes, const QList<AccessField> &required, DisabledRows disabled)
{
    return loadFromTree(readXmlBytes(bytes), required, disabled);
}

AccessLoad readAccessXmlFile(const QString &path, const QList<AccessField> &required, DisabledRows disabled)
{
    return loadFromFile(path, required, disabled, nullptr);
}

AccessLoad visitAccessXmlFile(const QString &path, const QList<AccessField> &required,
                              DisabledRows disabled, const AccessRowVisitor &visit)
{
    return loadFromFile(path, required, disabled, &visit);
}

QString AccessRowText::text(AccessField f) const
{
    return has(f) ? xmlValueText(utf8(f)) : QString();
}
