#pragma once

#include <QList>
#include <QString>

#include <array>

// The Modbus access table: the read and write requests that the converter's
// Modbus master sends, each kept as the texts the user typed or chose.

enum class AccessList { Read, Write };

// The fields of a request, in the order of the write list. The read list
// has no OnChange and no ForceF16.
enum class AccessField {
    Enable, SlaveId, Type, Address, NPoint, PollTime, OnChange,
    MaxError, Position, Bit, Swap, SwapWord, ForceF16, Mnemonic
};

inline constexpr int AccessFieldCount = 14;
inline constexpr int AccessMaxRows = 512;  // rows of each list

struct AccessRow {
    QString enable;
    QString slaveId;
    QString type;
    QString address;
    QString nPoint;
    QString pollTime;
    QString onChange;  // write list only
    QString maxError;
    QString position;
    QString bit;
    QString swap;
    QString swapWord;
    QString forceF16;  // write list only
    QString mnemonic;

    QString &field(AccessField f);
    const QString &field(AccessField f) const;

    bool operator==(const AccessRow &) const = default;
};

struct AccessTable {
    QList<AccessRow> read;
    QList<AccessRow> write;

    QList<AccessRow> &rows(AccessList list) { return list == AccessList::Read ? read : write; }
    const QList<AccessRow> &rows(AccessList list) const
    {
        return list == AccessList::Read ? read : write;
    }
    bool operator==(const AccessTable &) const = default;
};

// The fields of a list in file and column order (12 for read, 14 for write).
const QList<AccessField> &accessFields(AccessList list);
// The attribute that stores a field ("SlaveId", "SwapWord", ...).
QString accessAttribute(AccessField f);
// "Modbus_Read" or "Modbus_Write".
QString accessListElement(AccessList list);

// The rows of a list that belong to the table: those before the first row
// whose Slave ID is empty or only blanks.
qsizetype accessListLength(const QList<AccessRow> &rows);
bool endsList(const AccessRow &row);

// A blank row of the dialog: Enable "Y", everything else empty.
AccessRow blankAccessRow();

// Row shifting inside a list of fixed length (indexes from 0). Insert moves
// the rows from index down by one, losing the last, and empties the row at
// index (Enable "Y" when firstEnable). Delete moves the rows after index up
// by one and empties the last row completely.
void insertAccessRow(QList<AccessRow> &rows, qsizetype index, bool firstEnable);
void deleteAccessRow(QList<AccessRow> &rows, qsizetype index);

// --- data types and placement ---

enum class DataKind { Bit, Register };

// Type compared trimmed and without regard to case: read "Coil Status" and
// "Input Status", write "Coil Status" are bit types; any other text is a
// register type.
DataKind typeKind(AccessList list, const QString &type);
// Highest NPoint: read 2000 / 125, write 1968 / 123 (bit / register).
int nPointLimit(AccessList list, DataKind kind);

// Last byte of the area that a request uses: Position + 2 x NPoint - 1 for
// registers, Position + (StartBit + NPoint - 1) div 8 for bits.
qint64 lastByte(DataKind kind, qint64 position, qint64 startBit, qint64 nPoint);
// True when the run of bytes lies inside an area of areaSize bytes.
bool fitsInArea(DataKind kind, qint64 position, qint64 startBit, qint64 nPoint,
                qint64 areaSize);

// --- poll numbering ---

// Poll numbers run from 1 over the read requests, then on over the write
// requests, enabled or not; a list's requests are its rows before its end
// (see accessListLength). index counts from 0 within its list.
int pollNumber(const AccessTable &table, AccessList list, qsizetype index);
// The same when the read list's length is known: callers numbering every
// row count it once instead of once per row.
int pollNumber(qsizetype readListLength, AccessList list, qsizetype index);
int pollCount(const AccessTable &table);
