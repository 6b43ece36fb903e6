#pragma once

#include "access/AccessFile.h"

// Streaming reader of ModbusM_SetAccess.xml behind Load_Access_Bytes: the
// document's first top-level node is the root, the lists are its first
// children called Modbus_Read and Modbus_Write, and every child node of a
// list is one row, by position.
AccessLoad Read_Access_Xml(const QByteArray &bytes, const QList<AccessField> &required);
