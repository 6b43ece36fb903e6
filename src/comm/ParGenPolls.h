#pragma once

#include "foundation/Loaded.h"

#include <QString>

// The length in bytes of the Modbus poll field: one bit per request of the
// access table, eight requests a byte.
struct ModbusPollCount {
    int requests = 0;
    int polls = 0;  // (requests + 7) div 8
};
using ModbusPollsRead = Loaded<ModbusPollCount>;

int numModbusPollsFor(int requests);

// Counts the child nodes of the root's first `Modbus_Read` and first
// `Modbus_Write` in the access-table file; a missing file or a missing
// list counts as no requests.
ModbusPollsRead readNumberModbusPolls(const QString &accessFile);
