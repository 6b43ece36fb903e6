#pragma once

#include "access/AccessTable.h"

// A request row as the probe tests send it: enabled, polled every second,
// placed at the start of the area, the rest as a blank row leaves it.
inline AccessRow probeRow(const QString &slave, const QString &type, const QString &address, const QString &count)
{
    AccessRow row = blankAccessRow();
    row.slaveId = slave;
    row.type = type;
    row.address = address;
    row.nPoint = count;
    row.pollTime = QStringLiteral("1000");
    row.maxError = QStringLiteral("3");
    row.position = QStringLiteral("0");
    row.bit = QStringLiteral("0");
    return row;
}
