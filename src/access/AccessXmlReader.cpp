#include "access/AccessXmlReader.h"

#include <QXmlStreamReader>

#include <array>

namespace {

// What one pass over a list found.
struct ListScan {
    bool found = false;
    bool complete = false;    // its end tag was reached
    QList<AccessRow> rows;    // up to the first fault, at most AccessMaxRows
    qsizetype nodes = 0;      // child nodes in the file
    QString fault;            // "row N of ... lacks ...", empty when none
};

class Reader {
public:
    Reader(const QByteArray &bytes, const QList<AccessField> &required)
        : m_xml(bytes), m_required(required)
    {
    }

    AccessLoad read();

private:
    void scanDocument();
    void scanRoot();
    void scanList(AccessList list);
    void addNode(AccessList list, ListScan &scan);
    QString readRow(AccessList list, AccessRow *row) const;
    AccessLoad result() const;

    QXmlStreamReader m_xml;
    const QList<AccessField> &m_required;
    bool m_rootFirst = false;
    std::array<ListScan, 2> m_lists;
};

ListScan &scanOf(std::array<ListScan, 2> &lists, AccessList list)
{
    return lists[list == AccessList::Read ? 0 : 1];
}

bool isWhitespace(const QXmlStreamReader &xml)
{
    return xml.isCharacters() && xml.isWhitespace() && !xml.isCDATA();
}

AccessLoad Reader::read()
{
    scanDocument();
    return result();
}

void Reader::scanDocument()
{
    bool firstNode = true;
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartDocument()) {
            // An XML declaration is a node before the root.
            firstNode = m_xml.documentVersion().isEmpty();
        } else if (m_xml.isStartElement()) {
            m_rootFirst = firstNode;
            if (m_rootFirst)
                scanRoot();
            else
                m_xml.skipCurrentElement();
            firstNode = false;
        } else if (!isWhitespace(m_xml) && !m_xml.isEndDocument() && !m_xml.hasError()) {
            firstNode = false;
        }
    }
}

void Reader::scanRoot()
{
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool taken = false;
        for (AccessList list : {AccessList::Read, AccessList::Write}) {
            if (!taken && name == accessListElement(list) && !scanOf(m_lists, list).found) {
                scanList(list);
                taken = true;
            }
        }
        if (!taken)
            m_xml.skipCurrentElement();
    }
}

void Reader::scanList(AccessList list)
{
    ListScan &scan = scanOf(m_lists, list);
    scan.found = true;
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isEndElement()) {
            scan.complete = true;
            return;
        }
        if (isWhitespace(m_xml) || m_xml.isEntityReference() || m_xml.hasError())
            continue;
        addNode(list, scan);
    }
}

void Reader::addNode(AccessList list, ListScan &scan)
{
    ++scan.nodes;
    const bool wanted = scan.fault.isEmpty() && scan.nodes <= AccessMaxRows;
    AccessRow row;
    const QString problem = !m_xml.isStartElement() ? QStringLiteral("is not an element")
                            : wanted               ? readRow(list, &row)
                                                   : QString();
    if (m_xml.isStartElement())
        m_xml.skipCurrentElement();
    if (!wanted)
        return;
    if (problem.isEmpty())
        scan.rows.append(row);
    else
        scan.fault = QStringLiteral("row %1 of %2 %3")
                         .arg(scan.nodes)
                         .arg(accessListElement(list), problem);
}

QString Reader::readRow(AccessList list, AccessRow *row) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (AccessField f : accessFields(list)) {
        const QString name = accessAttribute(f);
        if (attributes.hasAttribute(name))
            row->field(f) = attributes.value(name).toString();
        else if (isOptionalField(f))
            row->field(f) = optionalDefault(f);
        else if (m_required.contains(f))
            return QStringLiteral("lacks the attribute %1").arg(name);
    }
    return QString();
}

AccessLoad Reader::result() const
{
    AccessLoad load;
    load.status = LoadStatus::Malformed;
    if (m_xml.hasError()) {
        load.error = QStringLiteral("it is not well-formed XML: %1 (line %2, column %3)")
                         .arg(m_xml.errorString())
                         .arg(m_xml.lineNumber())
                         .arg(m_xml.columnNumber());
    } else if (!m_rootFirst) {
        load.error = QStringLiteral("it does not begin with its root element");
        return load;
    }
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const ListScan &scan = m_lists[list == AccessList::Read ? 0 : 1];
        if (!scan.found) {
            if (load.error.isEmpty())
                load.error = QStringLiteral("the element %1 is missing").arg(accessListElement(list));
            return load;
        }
        load.value.table.rows(list) = scan.rows;
        (list == AccessList::Read ? load.value.readRowsInFile : load.value.writeRowsInFile) = scan.nodes;
        if (!scan.fault.isEmpty() || !scan.complete) {
            if (load.error.isEmpty())
                load.error = scan.fault;
            return load;
        }
    }
    if (load.error.isEmpty())
        load.status = LoadStatus::Loaded;
    return load;
}

}  // namespace

AccessLoad readAccessXml(const QByteArray &bytes, const QList<AccessField> &required)
{
    return Reader(bytes, required).read();
}
