#include "access/AccessFile.h"

#include "app/FileWrite.h"
#include "app/Product.h"
#include "app/XmlRead.h"

#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace {

const QString RootName = QStringLiteral("EtherNetIP_to_Modbus");
const QString RowName = QStringLiteral("row");

QList<AccessField> dialogRequired()
{
    QList<AccessField> fields;
    for (int i = 0; i < Access_Field_Count; ++i) {
        const auto f = static_cast<AccessField>(i);
        if (!Is_Optional_Field(f))
            fields.append(f);
    }
    return fields;
}

AccessLoad fault(AccessLoad load, const QString &error)
{
    load.status = AccessLoad::Status::Malformed;
    load.error = error;
    return load;
}

// Reads one row element; an empty text when every attribute is there,
// else what is missing.
QString readRow(const QDomNode &node, AccessList list, const QList<AccessField> &required,
                AccessRow *row)
{
    if (!node.isElement())
        return QStringLiteral("is not an element");
    const QDomElement element = node.toElement();
    for (AccessField f : Access_Fields(list)) {
        const QString name = Access_Attribute(f);
        if (element.hasAttribute(name))
            row->field(f) = element.attribute(name);
        else if (Is_Optional_Field(f))
            row->field(f) = Optional_Default(f);
        else if (required.contains(f))
            return QStringLiteral("lacks the attribute %1").arg(name);
    }
    return QString();
}

// Reads the rows of one list into load.table; false at a fault.
bool readList(const QDomElement &root, AccessList list, const QList<AccessField> &required,
              AccessLoad &load)
{
    const QString listName = Access_List_Element(list);
    const QDomElement element = First_Child(root, listName);
    if (element.isNull()) {
        load = fault(load, QStringLiteral("the element %1 is missing").arg(listName));
        return false;
    }
    const QDomNodeList children = element.childNodes();
    (list == AccessList::Read ? load.readRowsInFile : load.writeRowsInFile) = children.size();
    QList<AccessRow> &rows = load.table.rows(list);
    const qsizetype count = qMin<qsizetype>(children.size(), Access_Max_Rows);
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        AccessRow row;
        const QString problem = readRow(children.at(static_cast<int>(i)), list, required, &row);
        if (!problem.isEmpty()) {
            load = fault(load, QStringLiteral("row %1 of %2 %3").arg(i + 1).arg(listName, problem));
            return false;
        }
        rows.append(row);
    }
    return true;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text without the characters that an XML 1.0 file cannot hold.
QString xmlSafe(const QString &text)
{
    bool clean = true;
    for (char32_t c : text.toUcs4()) {
        if (!isXmlChar(c)) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QList<char32_t> kept;
    for (char32_t c : text.toUcs4()) {
        if (isXmlChar(c))
            kept.append(c);
    }
    return QString::fromUcs4(kept.constData(), kept.size());
}

void writeList(QXmlStreamWriter &xml, const QList<AccessRow> &rows, AccessList list)
{
    xml.writeStartElement(Access_List_Element(list));
    const qsizetype count = qMin<qsizetype>(Access_List_Length(rows), Access_Max_Rows);
    for (qsizetype i = 0; i < count; ++i) {
        xml.writeEmptyElement(RowName);
        for (AccessField f : Access_Fields(list))
            xml.writeAttribute(Access_Attribute(f), xmlSafe(rows.at(i).field(f)));
    }
    xml.writeEndElement();
}

}  // namespace

bool Is_Optional_Field(AccessField f)
{
    return f == AccessField::Enable || f == AccessField::Swap || f == AccessField::Swap_Word
           || f == AccessField::Force_F16;
}

QString Optional_Default(AccessField f)
{
    if (f == AccessField::Enable)
        return QStringLiteral("Y");
    return Is_Optional_Field(f) ? QStringLiteral("N") : QString();
}

namespace {

AccessLoad fromXml(const XmlLoad &xml, const QList<AccessField> &required)
{
    AccessLoad load;
    if (xml.status == XmlLoad::Status::Missing)
        return load;
    if (xml.malformed())
        return fault(load, QStringLiteral("it is not well-formed XML: %1").arg(xml.error));
    const QDomElement root = xml.root();
    if (root.isNull())
        return fault(load, QStringLiteral("it does not begin with its root element"));
    if (!readList(root, AccessList::Read, required, load)
        || !readList(root, AccessList::Write, required, load))
        return load;
    load.status = AccessLoad::Status::Loaded;
    return load;
}

}  // namespace

AccessLoad Load_Access_Bytes(const QByteArray &bytes, const QList<AccessField> &required)
{
    return fromXml(Load_Xml_Bytes(bytes), required);
}

AccessLoad Load_Access_Bytes(const QByteArray &bytes)
{
    return Load_Access_Bytes(bytes, dialogRequired());
}

AccessLoad Load_Access_File(const QString &path, const QList<AccessField> &required)
{
    return fromXml(Load_Xml_File(path), required);
}

AccessLoad Load_Access_File(const QString &path)
{
    return Load_Access_File(path, dialogRequired());
}

QString Access_Load_Message(const QString &path, const AccessLoad &load)
{
    return QStringLiteral("Error reading %1: %2. Reading stopped there; the rows before it "
                          "were loaded.")
        .arg(path, load.error);
}

QString Access_Truncated_Message(const QString &path, const AccessLoad &load)
{
    return QStringLiteral("%1 holds %2 read and %3 write rows; a list holds at most %4. Only "
                          "the first %4 of each list were loaded, and saving will drop the rest.")
        .arg(path)
        .arg(load.readRowsInFile)
        .arg(load.writeRowsInFile)
        .arg(Access_Max_Rows);
}

QByteArray Access_File_Bytes(const AccessTable &table)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(false);
    xml.writeStartElement(RootName);
    writeList(xml, table.read, AccessList::Read);
    writeList(xml, table.write, AccessList::Write);
    xml.writeEndElement();
    xml.writeComment(Product::versionComment());
    return bytes;
}

bool Save_Access_File(const QString &path, const AccessTable &table, QString *error)
{
    return Write_File_Atomic(path, Access_File_Bytes(table), error);
}
