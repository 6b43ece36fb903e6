#pragma once

#include "CliOutput.h"

#include <QString>

// qx7240-cli map: which request fills which byte of the two process images.
namespace Cli {

enum class MapFormat { Text, Csv, Json };

// Prints the map of the saved project; exit 0, or 1 with --strict when the
// map has findings.
int map(const QString &projectDir, MapFormat format, const Output &output);

}  // namespace Cli
