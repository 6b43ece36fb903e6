/*
 * Builds the benchmark request table: fullAccessTable fills the read list and then the write list
 * with AccessMaxRows rows each from fullAccessRow, whose fields all derive from the row index, so
 * two calls give equal tables.
 */
#include "FullAccessTable.h"

AccessRow fullAccessRow(AccessList list, int i)
{
    AccessRow row;
    row.enable = "Y";
    // Cycles through 1..247; i = 247 wraps back to 1.
    row.slaveId = QString::number(i % 247 + 1);
    row.type = i % 2 ? "Holding Register" : "Coil Status";
    row.address = QString::number(i * 10);
    row.nPoint = "1";
    row.pollTime = "1000";
    row.onChange = list == AccessList::Write ? "Y" : "";
    row.maxError = "3";
    row.position = QString::number(i % 500);
    row.bit = QString::number(i % 8);
    row.swap = "N";
    row.swapWord = "N";
    row.forceF16 = list == AccessList::Write ? "N" : "";
    row.mnemonic = QStringLiteral("Request number %1").arg(i + 1);
    return row;
}

AccessTable fullAccessTable()
{
    AccessTable table;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < AccessMaxRows; ++i)
            table.rows(list).append(fullAccessRow(list, i));
    }
    return table;
}
