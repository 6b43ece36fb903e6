#pragma once

#include "access/AccessTable.h"
#include "foundation/Loaded.h"

#include <QString>
#include <QStringList>

class TextTable;

// The description of each poll shown beside it in the Advance Functions
// grids, built from the access table: "Read; Slave ID = 1; Type = ...;
// Address = 0; NPoint = 10; Mnemonic = level; " (with its trailing blank).
// The read rows give polls 1 to R, the write rows follow, enabled or not.

QString pollDescription(const TextTable &texts, AccessList list, const AccessRow &row);

// Element i is the description of poll i + 1; at most 1024 polls.
QStringList pollDescriptions(const TextTable &texts, const AccessTable &table);

// Malformed with the rows before the fault when the file was read only in part.
using PollDescriptionsLoad = Loaded<QStringList>;

// Reads the access file for its descriptions. A missing file gives none;
// a faulty file gives the rows before the fault and the problem.
PollDescriptionsLoad loadPollDescriptions(const TextTable &texts, const QString &accessFile);
