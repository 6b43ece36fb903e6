#include "access/AccessFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/Product.h"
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
    if (!QFileInfo(path).isFile())
        return AccessLoad{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AccessLoad load;
        load.status = AccessLoad::Status::Malformed;
        load.error = QStringLiteral("it cannot be read: %1").arg(file.errorString());
        return load;
    }
    return loadAccessBytes(file.readAll(), required);
}

AccessLoad loadAccessFile(const QString &path)
{
    return loadAccessFile(path, dialogRequired());
}

QString accessLoadMessage(const QString &path, const AccessLoad &load)
{
    return QStringLiteral("Error reading %1: %2. Reading stopped there; the rows before it "
                          "were loaded.")
        .arg(path, load.error);
}

QString accessTruncatedMessage(const QString &path, const AccessLoad &load)
{
    return QStringLiteral("%1 holds %2 read and %3 write rows; a list holds at most %4. Only "
                          "the first %4 of each list were loaded, and saving will drop the rest.")
        .arg(path)
        .arg(load.readRowsInFile)
        .arg(load.writeRowsInFile)
        .arg(AccessMaxRows);
}

QByteArray accessFileBytes(const AccessTable &table)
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

bool saveAccessFile(const QString &path, const AccessTable &table, QString *error)
{
    return writeFileAtomically(path, accessFileBytes(table), error);
}
