#pragma once

#include "access/AccessTable.h"

#include <QString>
#include <QStringList>

// The description of each poll shown beside it in the Advance Functions
// grids, built from the access table: "Read; Slave ID = 1; Type = ...;
// Address = 0; NPoint = 10; Mnemonic = level; " (with its trailing blank).
// The read rows give polls 1 to R, the write rows follow, enabled or not.

QString pollDescription(AccessList list, const AccessRow &row);

// Element i is the description of poll i + 1; at most 1024 polls.
QStringList pollDescriptions(const AccessTable &table);

struct PollDescriptionsLoad {
    QStringList descriptions;
    QString problem;  // empty, or why the file was read only in part
};

// Reads the access file for its descriptions. A missing file gives none;
// a faulty file gives the rows before the fault and the problem.
PollDescriptionsLoad loadPollDescriptions(const QString &accessFile);
