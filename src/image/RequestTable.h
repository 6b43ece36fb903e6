#pragma once

#include "access/AccessTable.h"
#include "foundation/Loaded.h"
#include "image/ModbusRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads the device's Modbus request table from ModbusM_SetAccess.xml: one
// record for every enabled row, read rows first, then write rows. A missing
// file gives no requests. Malformed, with the fault naming the list and the
// row, when the file is not readable XML, a list element or a needed
// attribute is missing, a value is not an integer, a list holds more rows
// than it may or more than BankLayout::MaxRequests rows are enabled.
Loaded<QList<ModbusRequest>> readRequestTable(const QString &accessFile);

// The record the compiler makes of one row of a list as a table holds it,
// enabled or not (for trying a single request); false with the fault, which
// names the row by rowNumber (from 1), when a needed value is no integer.
bool requestFromRow(AccessList list, int rowNumber, const AccessRow &row, ModbusRequest *request,
                    QString *error);

// The records as the banks hold them, BankLayout::RequestSize bytes each.
QByteArray requestRecords(const QList<ModbusRequest> &requests);
