#pragma once

#include "foundation/Project.h"

#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <optional>

// What every qx7240-cli command writes to and how it reports.
namespace Cli {

// The process exit codes, documented in --help and the README.
enum ExitCode : int {
    ExitSuccess = 0,        // done; no failure (and no warning with --strict)
    ExitProjectFailed = 1,  // the project failed its checks (or warned, with --strict)
    ExitUsage = 2,          // the command line was wrong
    ExitFileError = 3,      // a file could not be read or written
};

struct Output {
    FILE *out = stdout;
    FILE *err = stderr;
    bool json = false;    // one JSON document on out instead of the text form
    bool strict = false;  // warnings count as failures
};

// Writes "qx7240-cli: <message>" and a line break on err.
void printError(const Output &output, const QString &message);

// Writes a line and a line break on out.
void printLine(const Output &output, const QString &line);

// Writes one JSON document (indented, ending in a line break) on out.
void printJson(const Output &output, const QJsonObject &document);

// exitCode when everything written to out arrived; otherwise (a full disk,
// a closed pipe) says so on err and gives ExitFileError. Called once, by
// main, after the command.
int finishOutput(const Output &output, int exitCode);

// The project in projectDir, or nullopt after printing why on err and setting
// *exitCode (a missing or unreadable folder, or one holding neither project
// file, so that no command writes default output for some other folder).
std::optional<Project> openProject(const QString &projectDir, const Output &output, int *exitCode);

}  // namespace Cli
