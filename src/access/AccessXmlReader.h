#pragma once

#include "access/AccessFile.h"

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
