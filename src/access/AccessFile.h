#pragma once

#include "access/AccessTable.h"
#include "foundation/Loaded.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TextTable;

// ModbusM_SetAccess.xml: root EtherNetIP_to_Modbus with the lists
// Modbus_Read and Modbus_Write, one row element a request, every field an
// attribute; the comment "SW_VERSION = ..." follows the root.

// A request table as read from a file: at most AccessMaxRows rows a list
// (when Malformed, the rows before the fault).
struct AccessFileContent {
    AccessTable table;

    // Child nodes of each list in the file; more than AccessMaxRows means
    // rows were left out of table.
    qsizetype readRowsInFile = 0;
    qsizetype writeRowsInFile = 0;

    bool truncated() const
    {
        return readRowsInFile > AccessMaxRows || writeRowsInFile > AccessMaxRows;
    }
};

// Malformed errors say what is wrong in plain English ("row 3 of Modbus_Read
// lacks the attribute Type", "not well-formed XML: ...").
using AccessLoad = Loaded<AccessFileContent>;

// Attributes a reader may miss, with the value it takes instead: Enable "Y",
// Swap "N", SwapWord "N", ForceF16 "N".
bool isOptionalField(AccessField f);
QString optionalDefault(AccessField f);

// Reads a file. Rows are taken by position whatever their element name and
// attributes by name. Every attribute of the list but the optional ones is
// required: reading stops at the first row that lacks one. Callers that need
// fewer attributes pass their own list of required fields.
AccessLoad loadAccessFile(const QString &path);
AccessLoad loadAccessFile(const QString &path, const QList<AccessField> &required);
AccessLoad loadAccessBytes(const QByteArray &bytes);
AccessLoad loadAccessBytes(const QByteArray &bytes, const QList<AccessField> &required);

// The user-facing report of a failed load: which file and what is wrong.
QString accessLoadMessage(const QString &path, const AccessLoad &load, const TextTable &texts);
// The warning for a file with more rows than a list holds.
QString accessTruncatedMessage(const QString &path, const AccessLoad &load, const TextTable &texts);
// The same two from the built-in English texts.
QString accessLoadMessage(const QString &path, const AccessLoad &load);
QString accessTruncatedMessage(const QString &path, const AccessLoad &load);

// The file's bytes: each list up to its first row with a blank Slave ID and
// at most AccessMaxRows rows, every attribute of the list in order, values
// untrimmed. Characters that XML cannot hold are left out, before the Slave
// ID is judged blank.
QByteArray accessFileBytes(const AccessTable &table);

// Replaces the file atomically; on failure *error holds the system's reason
// and the old file is untouched.
bool saveAccessFile(const QString &path, const AccessTable &table, QString *error);
