/*
 * Runs the compile, gsdml and check commands. Each opens the project through openReadableProject,
 * which first reads both project files, so an unreadable one ends with ExitFileError before any
 * project logic. Each command then does its work and reports as text or JSON. A project that fails
 * to compile, parse or check exits ExitProjectFailed.
 */
#include "CliCommands.h"

#include "CheckFindings.h"

#include "foundation/FileReading.h"
#include "foundation/Project.h"
#include "gsdml/GsdmlWriter.h"
#include "image/BankCompiler.h"
#include "image/BankLayout.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <optional>

#include <sys/stat.h>

namespace Cli {

namespace {

bool pathExists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// False (after naming the file and the reason on err) when a project file
// that exists cannot be read at all: a folder or device in its place, no
// permission, too large. Such a file is an error of the file (exit 3), not
// a fault of the project.
bool projectFilesReadable(const Project &project, const Output &output)
{
    for (const QString &path : {project.parameterFile(), project.accessFile()}) {
        // An absent file is passed over; only a file that exists but cannot be read stops the
        // command.
        if (!pathExists(path))
            continue;
        const FileBytes bytes = readBoundedFile(path);
        if (bytes.malformed()) {
            printError(output, path + QStringLiteral(": ") + bytes.error);
            // Stops at the first unreadable file, so at most one such error is printed.
            return false;
        }
    }
    return true;
}

std::optional<Project> openReadableProject(const QString &projectDir, const Output &output, int *exitCode)
{
    std::optional<Project> project = openProject(projectDir, output, exitCode);
    if (project && !projectFilesReadable(*project, output)) {
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    return project;
}

}  // namespace

int compile(const QString &projectDir, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openReadableProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    QString error;
    const std::optional<BankImage> image = compileBanks(*project, &error);
    if (!image) {
        printError(output, error);
        // A compile failure is a fault of the project (exit 1); a failed write is a file error
        // (exit 3).
        return ExitProjectFailed;
    }
    const QString binFolder = project->binFolder();
    if (!writeBanks(*image, binFolder, &error)) {
        printError(output, error);
        return ExitFileError;
    }
    // In text mode a successful compile prints nothing.
    if (!output.json)
        return ExitSuccess;
    QJsonArray files;
    const QList<QByteArray> contents = image->files();
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const QString name = QLatin1String(BankLayout::FileNames.at(size_t(i)));
        files.append(QJsonObject{{QStringLiteral("name"), name},
                                 {QStringLiteral("path"), QDir(binFolder).filePath(name)},
                                 {QStringLiteral("size"), contents.at(i).size()}});
    }
    printJson(output, {{QStringLiteral("ok"), true},
                       {QStringLiteral("folder"), binFolder},
                       {QStringLiteral("requests"), image->requestCount()},
                       {QStringLiteral("files"), files}});
    return ExitSuccess;
}

int writeGsdml(const QString &projectDir, const QString &outFile, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openReadableProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    const Loaded<GsdmlValues> values = readGsdmlValues(project->parameterFile());
    if (values.malformed()) {
        printError(output, project->parameterFile() + QStringLiteral(": ") + values.error);
        return ExitProjectFailed;
    }
    const QByteArray document = gsdmlDocument(values.value);
    // "-" writes the document raw to out and prints no JSON summary, even with JSON output on.
    if (outFile == QLatin1String("-")) {
        std::fwrite(document.constData(), 1, size_t(document.size()), output.out);
        return ExitSuccess;
    }
    QString error;
    if (!writeGsdmlFile(*project, outFile, &error)) {
        printError(output, error);
        return ExitFileError;
    }
    if (!output.json)
        return ExitSuccess;
    // The size reported is that of the document built above.
    printJson(output, {{QStringLiteral("ok"), true},
                       {QStringLiteral("file"), outFile},
                       {QStringLiteral("size"), document.size()}});
    return ExitSuccess;
}

int check(const QString &projectDir, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openReadableProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;
    const CheckReport report = checkProject(*project);
    // Strict mode makes any warning fail the check as well.
    const bool failed = !report.failures.isEmpty() || (output.strict && !report.warnings.isEmpty());
    if (output.json) {
        QJsonArray failures;
        for (const Finding &finding : report.failures)
            failures.append(findingJson(finding));
        QJsonArray warnings;
        for (const Finding &finding : report.warnings)
            warnings.append(findingJson(finding));
        printJson(output, {{QStringLiteral("ok"), !failed},
                           {QStringLiteral("failures"), failures},
                           {QStringLiteral("warnings"), warnings}});
    } else {
        for (const Finding &finding : report.failures)
            printLine(output, findingLine(finding, false));
        for (const Finding &finding : report.warnings)
            printLine(output, findingLine(finding, true));
        // Warnings are still printed when nothing failed; "OK" is added only then.
        if (!failed)
            printLine(output, QStringLiteral("OK"));
    }
    return failed ? ExitProjectFailed : ExitSuccess;
}

}  // namespace Cli
