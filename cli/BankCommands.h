#pragma once

#include "CliOutput.h"

#include <QString>

// qx7240-cli dump and diff: what a set of banks holds, and what loading one
// set (or project) over another would change in the device.
namespace Cli {

// Decodes bank.bin, bank1.bin and bank2.bin of a bin folder (or of a
// project's bin folder) into named fields and reports every inconsistency.
int dump(const QString &binDirOrProject, const Output &output);

// The field-by-field difference between two bank sets or two projects
// (projects are compiled in memory; nothing is written).
int diff(const QString &before, const QString &after, const Output &output);

}  // namespace Cli
