#pragma once

#include "CliOutput.h"

#include <QString>

// The project commands of qx7240-cli: compile, gsdml and check. Each
// returns the process exit code (ExitCode); messages go to output.err, one
// a line, each naming the file it is about.
namespace Cli {

// Compiles PROJECT_DIR/ParGen.xml and PROJECT_DIR/ModbusM_SetAccess.xml and
// writes the three banks into PROJECT_DIR/bin.
int compile(const QString &projectDir, const Output &output);

// Writes the GSDML document of the project to outFile, or to output.out
// when outFile is "-".
int writeGsdml(const QString &projectDir, const QString &outFile, const Output &output);

// Runs the save checks of both dialogs on the stored files and prints every
// failure, then every warning, on output.out, one a line; "OK" when nothing
// failed. Exit 1 on a failure, or on a warning with output.strict.
int check(const QString &projectDir, const Output &output);

}  // namespace Cli
