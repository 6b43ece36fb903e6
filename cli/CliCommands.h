#pragma once

#include <QString>

#include <cstdio>

// The commands of qx7240-cli. Each returns the process exit code: 0 done,
// 1 refused or failed (one line a fault on err, naming the file).
namespace Cli {

// Compiles PROJECT_DIR/ParGen.xml and PROJECT_DIR/ModbusM_SetAccess.xml and
// writes the three banks into PROJECT_DIR/bin.
int compile(const QString &projectDir, FILE *err);

// Writes the GSDML document of the project to outFile.
int writeGsdml(const QString &projectDir, const QString &outFile, FILE *err);

// Runs the save checks of both dialogs on the stored files and prints every
// failure on out, one a line; "OK" when none.
int check(const QString &projectDir, FILE *out, FILE *err);

}  // namespace Cli
