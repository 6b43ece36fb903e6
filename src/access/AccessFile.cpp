#include "access/AccessFile.h"

#include "app/FileWrite.h"
#include "app/Product.h"
#include "access/AccessXmlReader.h"

#include <QFile>
#include <QFileInfo>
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

void writeList(QXmlStreamWriter &xml, const QList<AccessRow> &rows, AccessList list)
{
    xml.writeStartElement(Access_List_Element(list));
    const qsizetype count = qMin<qsizetype>(Access_List_Length(rows), Access_Max_Rows);
    for (qsizetype i = 0; i < count; ++i) {
        AccessRow row;
        for (AccessField f : Access_Fields(list))
            row.field(f) = Xml_Safe_Text(rows.at(i).field(f));
        // A Slave ID of nothing but characters XML cannot hold is written
        // blank, and a blank one ends the list when the file is saved again.
        if (Ends_List(row))
            break;
        xml.writeEmptyElement(RowName);
        for (AccessField f : Access_Fields(list))
            xml.writeAttribute(Access_Attribute(f), row.field(f));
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

AccessLoad Load_Access_Bytes(const QByteArray &bytes, const QList<AccessField> &required)
{
    return Read_Access_Xml(bytes, required);
}

AccessLoad Load_Access_Bytes(const QByteArray &bytes)
{
    return Load_Access_Bytes(bytes, dialogRequired());
}

AccessLoad Load_Access_File(const QString &path, const QList<AccessField> &required)
{
    if (!QFileInfo(path).isFile())
        return AccessLoad{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AccessLoad load;
        load.status = AccessLoad::Status::Malformed;
        load.error = QStringLiteral("it cannot be read: %1").arg(file.errorString());
        return load;
    }
    return Load_Access_Bytes(file.readAll(), required);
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
