#pragma once

#include <QString>

// The length in bytes of the Modbus poll field: one bit per request of the
// access table, eight requests a byte.
struct ModbusPollsRead {
    bool malformed = false;
    QString error;  // parser or system message when malformed
    int requests = 0;
    int polls = 0;  // (requests + 7) div 8
};

int numModbusPollsFor(int requests);

// Counts the child nodes of the root's first `Modbus_Read` and first
// `Modbus_Write` in the access-table file; a missing file or a missing
// list counts as no requests.
ModbusPollsRead readNumberModbusPolls(const QString &fileSetAccess);
