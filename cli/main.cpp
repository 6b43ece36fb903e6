// qx7240-cli: the configurator's checks, compiler and GSDML writer without a
// window, and what a set of banks holds, for build pipelines.

#include "BankCommands.h"
#include "CliCommands.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "CsvCommands.h"
#include "MapCommand.h"
#include "ProbeCommand.h"

#include <QCoreApplication>

namespace {

// Dispatches a Run invocation to its command, taking operands by index, so parseCommandLine must
// have supplied as many operands as each command reads.
int run(const Cli::Invocation &invocation, const Cli::Output &output)
{
    const QStringList &operands = invocation.operands;
    switch (invocation.command) {
    case Cli::Command::Compile:
        return Cli::compile(operands.at(0), output);
    case Cli::Command::Gsdml:
        return Cli::writeGsdml(operands.at(0), operands.at(1), output);
    case Cli::Command::Check:
        return Cli::check(operands.at(0), output);
    case Cli::Command::Dump:
        return Cli::dump(operands.at(0), output);
    case Cli::Command::Diff:
        return Cli::diff(operands.at(0), operands.at(1), output);
    case Cli::Command::ExportCsv:
        // The CSV commands take the project from operand 0 and the CSV file from operand 2;
        // operand 1 is not passed.
        return Cli::exportCsv(operands.at(0), invocation.list, operands.at(2), output);
    case Cli::Command::ImportCsv:
        return Cli::importCsv(operands.at(0), invocation.list, operands.at(2), invocation.append, output);
    case Cli::Command::Map:
        return Cli::map(operands.at(0), invocation.mapFormat, output);
    case Cli::Command::Probe:
        // The braces fill ProbeArguments in field order: project, device, list, row, values.
        return Cli::probe({operands.at(0), invocation.serialDevice, invocation.list, invocation.row, invocation.values},
                          output);
    }
    // Reached only for a command value outside the enumerators handled above.
    return Cli::ExitUsage;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The command line is parsed before Output exists; json and strict are then copied in so they
    // shape every later print.
    const Cli::Invocation invocation = Cli::parseCommandLine(QCoreApplication::arguments());
    Cli::Output output;
    output.json = invocation.json;
    output.strict = invocation.strict;
    switch (invocation.kind) {
    case Cli::Invocation::Kind::UsageError:
        Cli::printError(output, QStringLiteral("%1 (%2)").arg(invocation.problem, Cli::usageHint(invocation)));
        return Cli::ExitUsage;
    case Cli::Invocation::Kind::Help:
        // chopped(1) drops the help text's final character before printing.
        Cli::printLine(output, invocation.hasCommand ? Cli::commandHelp(invocation.command).chopped(1)
                                                     : Cli::programHelp().chopped(1));
        return Cli::finishOutput(output, Cli::ExitSuccess);
    case Cli::Invocation::Kind::Version:
        Cli::printLine(output, Cli::versionText());
        return Cli::finishOutput(output, Cli::ExitSuccess);
    case Cli::Invocation::Kind::Run:
        break;
    }
    // Every path that prints, including a run's result, ends through finishOutput with its exit
    // code; the usage-error path returns directly.
    return Cli::finishOutput(output, run(invocation, output));
}
