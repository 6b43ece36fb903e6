#pragma once

#include "access/AccessFile.h"

#include <QByteArrayView>

#include <array>
#include <functional>

// Reader of ModbusM_SetAccess.xml behind loadAccessFile and loadAccessBytes:
// the document's first top-level node is the root, the lists are its first
// children called Modbus_Read and Modbus_Write, and every child node of a
// list is one row, by position.

// How a row whose Enable attribute is set to anything but "Y" is read:
// like any other (the dialog shows it), or by its Enable flag alone (the
// compiler leaves it out, so its other attributes may be missing).
enum class DisabledRows { AllAttributes, EnableOnly };

AccessLoad readAccessXml(const QByteArray &bytes, const QList<AccessField> &required,
                         DisabledRows disabled = DisabledRows::AllAttributes);
// The file read within the bounds of readBoundedFile; Missing when nothing
// is at path.
AccessLoad readAccessXmlFile(const QString &path, const QList<AccessField> &required,
                             DisabledRows disabled = DisabledRows::AllAttributes);

// One row as the parser holds it, for a reader that converts the values
// itself: each field's attribute value as UTF-8, an absent optional field
// holding its default. Valid only while the visitor that receives it runs.
struct AccessRowText {
    std::array<QByteArrayView, AccessFieldCount> values{};
    quint32 present = 0;  // a bit per field: read, or defaulted

    bool has(AccessField f) const { return present & (1u << int(f)); }
    QByteArrayView utf8(AccessField f) const { return values[size_t(f)]; }
    // The value decoded as every other reader decodes it; empty when absent.
    QString text(AccessField f) const;
};

// Called for every row that is read, read list first, index from 0.
using AccessRowVisitor = std::function<void(AccessList list, qsizetype index, const AccessRowText &row)>;

// Reads like readAccessXmlFile but hands each row to visit instead of
// keeping it: the table of the result stays empty, its status, error and
// row counts are those readAccessXmlFile gives.
AccessLoad visitAccessXmlFile(const QString &path, const QList<AccessField> &required,
                              DisabledRows disabled, const AccessRowVisitor &visit);
