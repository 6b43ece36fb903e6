/*
 * Sends one row of the saved read or write table once over a serial port and reports the answer as
 * text lines or as one JSON object. The steps run in order: open the project, read the parameter
 * file for the serial settings, load the access file and pick the row, turn the row into a request
 * and the settings into a serial line, parse typed values for writes, send, and print. Each stage
 * that fails prints its own message and returns at once with the exit code for its kind of
 * failure.
 */
#include "ProbeCommand.h"

#include "access/AccessFile.h"
#include "comm/ParGenFile.h"
#include "foundation/TextTable.h"
#include "modbus/ProbeReport.h"
#include "modbus/RequestProbe.h"

#include <QDir>
#include <QJsonArray>

namespace Cli {

namespace {

// Only Read maps to "read"; any other list is named "write".
QString listName(AccessList list)
{
    return list == AccessList::Read ? QStringLiteral("read") : QStringLiteral("write");
}

// Mirrors the Modbus call field by field; values become a plain integer array, empty when the call
// carries none.
QJsonObject requestJson(const ProbeRequest &request)
{
    QJsonArray values;
    for (quint16 value : request.call.values)
        values.append(int(value));
    return QJsonObject{{QStringLiteral("slave"), request.call.slave},
                       {QStringLiteral("function"), int(request.call.function)},
                       {QStringLiteral("type"), request.type},
                       {QStringLiteral("address"), request.call.address},
                       {QStringLiteral("count"), request.call.count},
                       {QStringLiteral("values"), values}};
}

// Parity is one character turned into a one-letter string; timeoutMs holds the count of the
// response time-out duration.
QJsonObject lineJson(const SerialLine &line)
{
    return QJsonObject{{QStringLiteral("device"), line.device},
                       {QStringLiteral("baudRate"), line.baudRate},
                       {QStringLiteral("parity"), QString(QLatin1Char(line.parity))},
                       {QStringLiteral("stopBits"), line.stopBits},
                       {QStringLiteral("timeoutMs"), qint64(line.responseTimeout.count())}};
}

// The row of the saved table, or a refusal printed on err.
bool savedRow(const Project &project, const ProbeArguments &arguments, const Output &output, AccessRow *row,
              int *exitCode)
{
    // The access file is loaded for each probe; a malformed file is a file error, not a project
    // failure.
    const AccessLoad load = loadAccessFile(project.accessFile());
    if (load.malformed()) {
        printError(output, accessLoadMessage(project.accessFile(), load));
        *exitCode = ExitFileError;
        return false;
    }
    const QList<AccessRow> &rows = load.value.table.rows(arguments.list);
    const qsizetype length = accessListLength(rows);
    // Rows count from 1, so row 4 of a 4-row list reads rows.at(3) and row 5 is refused; the
    // length is what accessListLength reports for the list.
    if (arguments.row > length) {
        printError(output, QStringLiteral("%1: the %2 list has %3 rows; there is no row %4")
                               .arg(QDir::toNativeSeparators(project.accessFile()), listName(arguments.list))
                               .arg(length)
                               .arg(arguments.row));
        *exitCode = ExitProjectFailed;
        return false;
    }
    *row = rows.at(arguments.row - 1);
    return true;
}

// JSON mode prints a single object and returns; text mode prints the request, line and answer
// lines, then one line per value that probeValueLines derives from the call and the reply.
void printOutcome(const Output &output, const ProbeArguments &arguments, const ProbeRequest &request,
                  const SerialLine &line, const ProbeOutcome &outcome, const TextTable &texts)
{
    if (output.json) {
        printJson(output, QJsonObject{{QStringLiteral("ok"), outcome.reply.ok()},
                                      {QStringLiteral("list"), listName(arguments.list)},
                                      {QStringLiteral("row"), arguments.row},
                                      {QStringLiteral("request"), requestJson(request)},
                                      {QStringLiteral("line"), lineJson(line)},
                                      {QStringLiteral("answer"), probeOutcomeJson(outcome, line, texts)}});
        return;
    }
    QString shown = probeRequestText(request, texts);
    if (!request.call.values.isEmpty())
        shown += QStringLiteral(", values ") + probeValuesText(request.call.values);
    printLine(output, QStringLiteral("Request: ") + shown);
    printLine(output, QStringLiteral("Line: %1, %2").arg(line.device, probeLineText(line, texts)));
    printLine(output, QStringLiteral("Answer: ") + probeOutcomeText(outcome, line, texts));
    for (const QString &value : probeValueLines(request.call, outcome.reply))
        printLine(output, value);
}

}  // namespace

int probe(const ProbeArguments &arguments, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openProject(arguments.projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    const TextTable texts;  // built-in English

    // The parameter file is read before the access table, so a broken parameter file stops the
    // probe before any row is looked at.
    const ParGenRead parameters = readParGenFile(project->parameterFile());
    if (parameters.malformed()) {
        printError(output, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(project->parameterFile()),
                                                        parameters.error));
        return ExitFileError;
    }
    AccessRow row;
    if (!savedRow(*project, arguments, output, &row, &exitCode))
        return exitCode;

    ProbeRequest request;
    SerialLine line;
    QString refusal;
    // Both builders share one refusal text; by short-circuit, the serial line is built only once
    // the row has become a request.
    if (!probeRequestForRow(arguments.list, arguments.row, row, texts, &request, &refusal)
        || !probeSerialLine(parameters.value, project->parameterFile(), arguments.device, texts, &line, &refusal)) {
        printError(output, refusal);
        return ExitProjectFailed;
    }
    // Values are parsed only for the write list and go straight into request.call.values; a value
    // that does not fit is a usage error, not a project failure.
    if (arguments.list == AccessList::Write
        && !parseProbeValues(arguments.values, request.call, texts, &request.call.values, &refusal)) {
        printError(output, QStringLiteral("probe: --values: %1 (see 'qx7240-cli probe --help')").arg(refusal));
        return ExitUsage;
    }

    // opened false means the port itself could not be used; a reply that is not ok after opening
    // is still printed, then exits with ExitProjectFailed.
    const ProbeOutcome outcome = sendProbe(line, request.call);
    if (!outcome.opened) {
        printError(output, outcome.reply.error);
        return ExitFileError;
    }
    printOutcome(output, arguments, request, line, outcome, texts);
    return outcome.reply.ok() ? ExitSuccess : ExitProjectFailed;
}

}  // namespace Cli
