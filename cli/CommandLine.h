#pragma once

#include "CliOutput.h"
#include "MapCommand.h"

#include "access/AccessTable.h"

#include <QString>
#include <QStringList>

// The command line of qx7240-cli: the commands, their operands and options,
// their help texts, and the parse of one command line into what to run.
namespace Cli {

enum class Command { Compile, Gsdml, Check, Dump, Diff, ExportCsv, ImportCsv, Map, Probe };

// What one command line asks for.
struct Invocation {
    enum class Kind { Run, Help, Version, UsageError };

    Kind kind = Kind::UsageError;
    bool hasCommand = false;  // Run, and Help for one command
    Command command = Command::Check;
    QStringList operands;  // in the order of the command's synopsis

    bool json = false;
    bool strict = false;
    bool append = false;                    // import-csv
    MapFormat mapFormat = MapFormat::Text;  // map
    AccessList list = AccessList::Read;     // export-csv, import-csv, probe

    // probe: the serial device, the row of list (from 1), the values of a
    // write as typed, and whether a write may be sent.
    QString serialDevice;
    int row = 0;
    QString values;
    bool yes = false;

    // UsageError: the problem, one line without the program name.
    QString problem;
};

// arguments as QCoreApplication::arguments() gives them (the program first).
Invocation parseCommandLine(const QStringList &arguments);

// The help of the program (every command, the exit status) and of one command.
QString programHelp();
QString commandHelp(Command command);

// "qx7240-cli 1.817".
QString versionText();

// The hint after a usage error: where the help is.
QString usageHint(const Invocation &invocation);

}  // namespace Cli
