#pragma once

#include "image/BankSet.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// One difference between two sets of banks, from the set in the device
// (before) to the set loaded over it (after).
struct BankChange {
    enum class Kind { Changed, Added, Removed };

    Kind kind = Kind::Changed;
    // A field's path: "parameters.serial.baudRate" when both parameter
    // blocks change alike, "bank.…" or "bank1.…" when only one does or they
    // change differently, "request[N].address" for a record (N counts from
    // 1, the record's place in the device's table), "request[N]" for a
    // record added or removed at the end of the table.
    QString path;
    QJsonValue before;  // null for Added; the whole record for Removed
    QJsonValue after;   // null for Removed; the whole record for Added
    QString beforeText;
    QString afterText;

    bool operator==(const BankChange &) const = default;
};

// The field-by-field difference of two sets, parameter blocks first, then
// the records of bank2.bin in table order. The stored checksums are left
// out (they change with every other byte); a checksum that becomes wrong
// or right shows as checksumValid. Empty when the sets hold the same values.
QList<BankChange> diffBanks(const BankSet &before, const BankSet &after);

// "changed", "added" or "removed".
QString changeKindName(BankChange::Kind kind);
