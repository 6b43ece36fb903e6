#pragma once

#include "CliOutput.h"

#include "access/AccessTable.h"

#include <QString>

// qx7240-cli export-csv and import-csv: the request table's CSV exchange
// without a window, under the same rules as the Set Modbus Access dialog.
namespace Cli {

int exportCsv(const QString &projectDir, AccessList list, const QString &csvFile, const Output &output);

// Nothing is written when any row is refused.
int importCsv(const QString &projectDir, AccessList list, const QString &csvFile, bool append,
              const Output &output);

}  // namespace Cli
