/*
 * Runs export-csv and import-csv on one list of a project's request table. Both commands open the
 * project and load the whole access file, stopping when it is malformed or truncated. Export
 * writes the chosen list's rows as CSV through writeFileAtomically. Import reads the CSV, checked
 * against the area sizes of the parameter file. It refuses everything when any row is refused;
 * otherwise it merges the rows into the list by appending or replacing and saves the access file.
 * In the text form a success prints nothing; with --json, one document goes to out.
 */
#include "CsvCommands.h"

#include "access/AccessCsv.h"
#include "access/AccessCsvTexts.h"
#include "access/AccessFile.h"
#include "access/AreaSizes.h"
#include "foundation/AtomicFile.h"
#include "foundation/Project.h"
#include "foundation/TextTable.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace Cli {

namespace {

QString listName(AccessList list)
{
    // The same words that the command line accepts for the list operand.
    return list == AccessList::Read ? QStringLiteral("read") : QStringLiteral("write");
}

// The project's requests; nullopt (after saying why) when the access file
// cannot be read whole, since rows left out would be lost by an export or
// by saving an import.
std::optional<AccessTable> loadWholeTable(const Project &project, const TextTable &texts, const Output &output,
                                          int *exitCode)
{
    const QString path = project.accessFile();
    const AccessLoad load = loadAccessFile(path);
    // A malformed file and a truncated one both end the command with ExitProjectFailed and a
    // message on err.
    if (load.malformed()) {
        printError(output, accessLoadMessage(path, load, texts));
        *exitCode = ExitProjectFailed;
        return std::nullopt;
    }
    if (load.value.truncated()) {
        printError(output, accessTruncatedMessage(path, load, texts));
        *exitCode = ExitProjectFailed;
        return std::nullopt;
    }
    return load.value.table;
}

// The refused rows: one line each on out, or the JSON document.
void reportRefusedRows(const AccessCsvImport &import, const TextTable &texts, const Output &output)
{
    // In the text form, one line is printed for each message accessCsvProblemMessages gives.
    if (!output.json) {
        for (const QString &message : accessCsvProblemMessages(import, texts))
            printLine(output, message);
        return;
    }
    QJsonArray refused;
    // One JSON entry per problem, so a row with two problems gives two entries with the same line
    // number.
    for (const AccessCsvRow &row : import.rows) {
        for (const AccessCsvProblem &problem : row.problems) {
            refused.append(QJsonObject{{QStringLiteral("line"), row.line},
                                       {QStringLiteral("message"),
                                        accessCsvProblemMessage(import.list, row, problem, texts)}});
        }
    }
    // Only the refusal document goes to out; importCsv then adds the summary on err.
    printJson(output, {{QStringLiteral("ok"), false}, {QStringLiteral("refused"), refused}});
}

}  // namespace

int exportCsv(const QString &projectDir, AccessList list, const QString &csvFile, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    const TextTable texts;
    const std::optional<AccessTable> table = loadWholeTable(*project, texts, output, &exitCode);
    if (!table)
        return exitCode;
    // Only the chosen list is exported; the other list of the table is not read.
    const QList<AccessRow> &rows = table->rows(list);
    const QByteArray bytes = accessCsvBytes(rows, list, texts);
    QString error;
    if (!writeFileAtomically(csvFile, bytes, &error)) {
        printError(output, csvFile + QStringLiteral(": ") + error);
        return ExitFileError;
    }
    if (output.json) {
        printJson(output, {{QStringLiteral("ok"), true},
                           {QStringLiteral("list"), listName(list)},
                           {QStringLiteral("file"), csvFile},
                           {QStringLiteral("rows"), accessListLength(rows)}});
    }
    return ExitSuccess;
}

int importCsv(const QString &projectDir, AccessList list, const QString &csvFile, bool append,
              const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    const TextTable texts;
    std::optional<AccessTable> table = loadWholeTable(*project, texts, output, &exitCode);
    if (!table)
        return exitCode;
    const AreaSizesLoad sizes = readAreaSizes(project->parameterFile());
    // A malformed parameter file only prints a message; the import goes on with the sizes that
    // readAreaSizes still returned.
    if (sizes.malformed())
        printError(output, areaSizesLoadMessage(project->parameterFile(), sizes, texts));

    QString readError;
    const std::optional<AccessCsvImport> import = readAccessCsv(csvFile, list, sizes.value, texts, &readError);
    // nullopt means the CSV file could not be read at all, an ExitFileError like a file-level
    // error of the CSV.
    if (!import) {
        printError(output, texts.text(AccessCsvTexts::ReadFailed).arg(csvFile, readError));
        return ExitFileError;
    }
    if (import->error != AccessCsvError::None) {
        printError(output, accessCsvErrorMessage(csvFile, *import, texts));
        return ExitFileError;
    }
    // One refused row refuses the whole import; nothing has been changed yet, so the access file
    // is left as it was.
    if (!import->acceptable()) {
        reportRefusedRows(*import, texts, output);
        printError(output, texts.text(AccessCsvTexts::NothingImported).arg(import->refusedRows()));
        return ExitProjectFailed;
    }

    QList<AccessRow> &rows = table->rows(list);
    QString error;
    // The merge may still fail after every row passed; the access file is then not saved.
    if (!applyAccessCsv(rows, import->accessRows(), append ? AccessCsvMode::Append : AccessCsvMode::Replace,
                        texts, &error)) {
        printError(output, error);
        return ExitProjectFailed;
    }
    // The whole table is saved, with the other list as loaded, so only the chosen list changes.
    if (!saveAccessFile(project->accessFile(), *table, &error)) {
        printError(output, project->accessFile() + QStringLiteral(": ") + error);
        return ExitFileError;
    }
    if (output.json) {
        printJson(output, {{QStringLiteral("ok"), true},
                           {QStringLiteral("list"), listName(list)},
                           {QStringLiteral("file"), project->accessFile()},
                           {QStringLiteral("imported"), import->rows.size()},
                           {QStringLiteral("rows"), accessListLength(rows)}});
    }
    return ExitSuccess;
}

}  // namespace Cli
