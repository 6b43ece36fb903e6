#pragma once

#include "access/AccessFile.h"

// Streaming reader of ModbusM_SetAccess.xml behind loadAccessBytes: the
// document's first top-level node is the root, the lists are its first
// children called Modbus_Read and Modbus_Write, and every child node of a
// list is one row, by position.
AccessLoad readAccessXml(const QByteArray &bytes, const QList<AccessField> &required);
