/*
 * Holds requests as plain strings and the rules built on them: field access by enum, list length,
 * fixed-length row shifting, type kinds, area placement and poll numbering. A field reaches its
 * member through a table of member pointers indexed by the enum value, so per-field loops work on
 * any row. A list ends at its first row with a blank Slave ID; lengths and poll numbers count only
 * the rows before it.
 */
#include "access/AccessTable.h"

namespace {

using Member = QString AccessRow::*;

// Member of each field, indexed by AccessField.
constexpr std::array<Member, AccessFieldCount> Members = {
    &AccessRow::enable,   &AccessRow::slaveId,  &AccessRow::type,     &AccessRow::address,
    &AccessRow::nPoint,   &AccessRow::pollTime, &AccessRow::onChange, &AccessRow::maxError,
    &AccessRow::position, &AccessRow::bit,      &AccessRow::swap,     &AccessRow::swapWord,
    &AccessRow::forceF16, &AccessRow::mnemonic};

// Trims and ignores case, so " coil STATUS " matches "Coil Status".
bool isType(const QString &type, const char *name)
{
    return type.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString &AccessRow::field(AccessField f)
{
    // Members must keep the AccessField order, since each enum value is used as the index.
    return this->*Members[static_cast<int>(f)];
}

const QString &AccessRow::field(AccessField f) const
{
    return this->*Members[static_cast<int>(f)];
}

const QList<AccessField> &accessFields(AccessList list)
{
    using F = AccessField;
    static const QList<AccessField> read = {F::Enable,  F::SlaveId, F::Type,     F::Address,
                                            F::NPoint,  F::PollTime, F::MaxError, F::Position,
                                            F::Bit,     F::Swap,     F::SwapWord, F::Mnemonic};
    static const QList<AccessField> write = {
        F::Enable,   F::SlaveId, F::Type, F::Address, F::NPoint,    F::PollTime,  F::OnChange,
        F::MaxError, F::Position, F::Bit,  F::Swap,    F::SwapWord, F::ForceF16, F::Mnemonic};
    return list == AccessList::Read ? read : write;
}

QString accessAttribute(AccessField f)
{
    static const std::array<QString, AccessFieldCount> names = {
        QStringLiteral("Enable"),   QStringLiteral("Slave_ID"),  QStringLiteral("Type"),
        QStringLiteral("Address"),  QStringLiteral("NPoint"),    QStringLiteral("PollTime"),
        QStringLiteral("OnChange"), QStringLiteral("MaxError"),  QStringLiteral("Position"),
        QStringLiteral("Bit"),      QStringLiteral("Swap"),      QStringLiteral("Swap_Word"),
        QStringLiteral("Force_F16"), QStringLiteral("Mnemonic")};
    return names[static_cast<int>(f)];
}

QString accessListElement(AccessList list)
{
    return list == AccessList::Read ? QStringLiteral("Modbus_Read") : QStringLiteral("Modbus_Write");
}

bool endsList(const AccessRow &row)
{
    return row.slaveId.trimmed().isEmpty();
}

qsizetype accessListLength(const QList<AccessRow> &rows)
{
    // Slave IDs "1", "2", "  ", "3" give 2; the row after the blank one is not counted.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (endsList(rows.at(i)))
            return i;
    }
    return rows.size();
}

AccessRow blankAccessRow()
{
    AccessRow row;
    row.enable = QStringLiteral("Y");
    return row;
}

void insertAccessRow(QList<AccessRow> &rows, qsizetype index, bool firstEnable)
{
    // An index outside the list does nothing; the size never changes.
    if (index < 0 || index >= rows.size())
        return;
    // Copies from the bottom up so each row moves before it is overwritten: size 4, index 1 gives
    // rows[3] = rows[2], rows[2] = rows[1], and the old last row is lost.
    for (qsizetype r = rows.size() - 1; r > index; --r)
        rows[r] = rows[r - 1];
    rows[index] = firstEnable ? blankAccessRow() : AccessRow();
}

void deleteAccessRow(QList<AccessRow> &rows, qsizetype index)
{
    if (index < 0 || index >= rows.size())
        return;
    for (qsizetype r = index; r + 1 < rows.size(); ++r)
        rows[r] = rows[r + 1];
    rows.last() = AccessRow();
}

DataKind typeKind(AccessList list, const QString &type)
{
    // Input Status is a bit type only on the read list; on the write list it counts as a register
    // type.
    const bool bit = isType(type, "Coil Status")
                     || (list == AccessList::Read && isType(type, "Input Status"));
    return bit ? DataKind::Bit : DataKind::Register;
}

int nPointLimit(AccessList list, DataKind kind)
{
    if (list == AccessList::Read)
        return kind == DataKind::Bit ? 2000 : 125;
    return kind == DataKind::Bit ? 1968 : 123;
}

qint64 lastByte(DataKind kind, qint64 position, qint64 startBit, qint64 nPoint)
{
    // Registers take two bytes each: Position 10, NPoint 3 gives 15 (bytes 10 to 15). Bits pack
    // eight to a byte from StartBit: Position 10, StartBit 5, NPoint 12 gives 10 + 16 / 8 = 12.
    if (kind == DataKind::Register)
        return position + 2 * nPoint - 1;
    return position + (startBit + nPoint - 1) / 8;
}

bool fitsInArea(DataKind kind, qint64 position, qint64 startBit, qint64 nPoint,
                qint64 areaSize)
{
    // Area of 16 bytes: Position 10 with 3 registers ends at 15 and fits; with 4 it ends at 17 and
    // does not.
    return position >= 0 && position < areaSize
           && lastByte(kind, position, startBit, nPoint) < areaSize;
}

int pollNumber(const AccessTable &table, AccessList list, qsizetype index)
{
    return pollNumber(list == AccessList::Read ? 0 : accessListLength(table.read), list, index);
}

int pollNumber(qsizetype readListLength, AccessList list, qsizetype index)
{
    // The write requests follow the read requests, not the rows the read
    // list holds past its end (the dialog's grid always holds 512).
    const qsizetype base = list == AccessList::Read ? 0 : readListLength;
    // Read list length 5: write index 0 is poll 6.
    return static_cast<int>(base + index + 1);
}

int pollCount(const AccessTable &table)
{
    return static_cast<int>(accessListLength(table.read) + accessListLength(table.write));
}
