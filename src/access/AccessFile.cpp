/*
 * Reads and writes the request-table XML file and words its load reports. Loading hands the bytes
 * or path to the XML reader, with either the caller's required fields or every non-optional field.
 * Saving builds the whole document in memory, each list cut at its end and at AccessMaxRows rows,
 * then passes the bytes to the atomic file writer. The report overloads without a text table share
 * one default-constructed TextTable held in a function-local static.
 */
#include "access/AccessFile.h"

#include "access/AccessTexts.h"
#include "access/AccessXmlReader.h"
#include "foundation/AtomicFile.h"
#include "foundation/Product.h"
#include "foundation/TextTable.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

const QString RootName = QStringLiteral("EtherNetIP_to_Modbus");
const QString RowName = QStringLiteral("row");

// Ten of the fourteen fields, in AccessField order, OnChange among them although only the write
// list has it.
QList<AccessField> dialogRequired()
{
    QList<AccessField> fields;
    for (int i = 0; i < AccessFieldCount; ++i) {
        const auto f = static_cast<AccessField>(i);
        if (!isOptionalField(f))
            fields.append(f);
    }
    return fields;
}

void writeList(QXmlStreamWriter &xml, const QList<AccessRow> &rows, AccessList list)
{
    xml.writeStartElement(accessListElement(list));
    // Capped at AccessMaxRows even when the list holds more; the loop below can stop sooner once
    // the cleaned Slave ID turns blank.
    const qsizetype count = qMin<qsizetype>(accessListLength(rows), AccessMaxRows);
    for (qsizetype i = 0; i < count; ++i) {
        AccessRow row;
        for (AccessField f : accessFields(list))
            row.field(f) = xmlSafeText(rows.at(i).field(f));
        // A Slave ID of nothing but characters XML cannot hold is written
        // blank, and a blank one ends the list when the file is saved again.
        if (endsList(row))
            break;
        xml.writeEmptyElement(RowName);
        for (AccessField f : accessFields(list))
            xml.writeAttribute(accessAttribute(f), row.field(f));
    }
    xml.writeEndElement();
}

const TextTable &builtInTextTable()
{
    // Built on the first call and kept for the rest of the program.
    static const TextTable texts;
    return texts;
}

}  // namespace

bool isOptionalField(AccessField f)
{
    return f == AccessField::Enable || f == AccessField::Swap || f == AccessField::SwapWord
           || f == AccessField::ForceF16;
}

QString optionalDefault(AccessField f)
{
    if (f == AccessField::Enable)
        return QStringLiteral("Y");
    // Required fields have no default and give a null string.
    return isOptionalField(f) ? QStringLiteral("N") : QString();
}

AccessLoad loadAccessBytes(const QByteArray &bytes, const QList<AccessField> &required)
{
    return readAccessXml(bytes, required);
}

AccessLoad loadAccessBytes(const QByteArray &bytes)
{
    return loadAccessBytes(bytes, dialogRequired());
}

AccessLoad loadAccessFile(const QString &path, const QList<AccessField> &required)
{
    return readAccessXmlFile(path, required);
}

AccessLoad loadAccessFile(const QString &path)
{
    return loadAccessFile(path, dialogRequired());
}

QString accessLoadMessage(const QString &path, const AccessLoad &load, const TextTable &texts)
{
    return texts.text(AccessTexts::AccessFileMalformed).arg(path, load.error);
}

QString accessTruncatedMessage(const QString &path, const AccessLoad &load, const TextTable &texts)
{
    // %1 the file, %2 and %3 the child counts of the read and write lists, %4 the rows a list
    // holds.
    return texts.text(AccessTexts::AccessFileTruncated)
        .arg(path, QString::number(load.value.readRowsInFile),
             QString::number(load.value.writeRowsInFile), QString::number(AccessMaxRows));
}

QString accessLoadMessage(const QString &path, const AccessLoad &load)
{
    return accessLoadMessage(path, load, builtInTextTable());
}

QString accessTruncatedMessage(const QString &path, const AccessLoad &load)
{
    return accessTruncatedMessage(path, load, builtInTextTable());
}

QByteArray accessFileBytes(const AccessTable &table)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // No indentation or line breaks between elements; there is no writeStartDocument call either,
    // so no XML declaration is written.
    xml.setAutoFormatting(false);
    xml.writeStartElement(RootName);
    writeList(xml, table.read, AccessList::Read);
    writeList(xml, table.write, AccessList::Write);
    xml.writeEndElement();
    // Written after the root's end tag, so it follows the root as a sibling.
    xml.writeComment(Product::versionComment());
    return bytes;
}

bool saveAccessFile(const QString &path, const AccessTable &table, QString *error)
{
    return writeFileAtomically(path, accessFileBytes(table), error);
}
