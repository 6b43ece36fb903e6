#include "CliCommands.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AreaSizes.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "foundation/Project.h"
#include "foundation/TextTable.h"
#include "gsdml/GsdmlWriter.h"
#include "image/BankCompiler.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>

namespace Cli {

namespace {

void printLine(FILE *to, const QString &line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}

bool pathExists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The project in projectDir; nullopt (after saying why) when it is not a
// folder, cannot be read, or holds neither project file (so that a compile
// of some other folder does not write default banks).
std::optional<Project> openProject(const QString &projectDir, FILE *err)
{
    const QFileInfo info(projectDir);
    if (!info.isDir()) {
        printLine(err, QStringLiteral("%1: the project folder does not exist").arg(projectDir));
        return std::nullopt;
    }
    DIR *dir = ::opendir(QFile::encodeName(projectDir).constData());
    if (!dir) {
        printLine(err, QStringLiteral("%1: the project folder cannot be read: %2")
                           .arg(projectDir, QString::fromLocal8Bit(std::strerror(errno))));
        return std::nullopt;
    }
    ::closedir(dir);
    Project project = Project::fromFolder(info.absoluteFilePath());
    if (!pathExists(project.parameterFile()) && !pathExists(project.accessFile())) {
        printLine(err, QStringLiteral("%1: not a configuration project: it holds neither %2 nor %3")
                           .arg(projectDir, QFileInfo(project.parameterFile()).fileName(),
                                QFileInfo(project.accessFile()).fileName()));
        return std::nullopt;
    }
    return project;
}

// False (after saying why) when what was written to out did not all arrive.
bool outputWritten(FILE *out, FILE *err)
{
    if (std::fflush(out) == 0 && !std::ferror(out))
        return true;
    printLine(err, QStringLiteral("the output cannot be written: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

// The failures of the communication checks, every failing check in order.
QStringList parameterFailures(const Project &project, const TextTable &texts)
{
    const ParGenRead read = readParGenFile(project.parameterFile());
    if (read.malformed())
        return {QStringLiteral("%1: not readable as XML: %2").arg(project.parameterFile(), read.error)};
    const ModbusPollsRead polls = readNumberModbusPolls(project.accessFile());
    QStringList lines;
    for (const ParGenFailure &f : checkParGen(read.value, polls.value.polls, ParGenCheckMode::All))
        lines << f.message(texts);
    return lines;
}

// The failures of the request-table checks, the first of each failing row.
QStringList accessFailures(const Project &project)
{
    const QString path = project.accessFile();
    const AccessLoad load = loadAccessFile(path);
    if (load.malformed())
        return {path + QStringLiteral(": ") + load.error};
    QStringList lines;
    if (load.value.truncated())
        lines << QStringLiteral("%1: a list holds more than %2 rows").arg(path).arg(AccessMaxRows);
    const AreaSizesLoad sizes = readAreaSizes(project.parameterFile());
    for (const AccessFailure &f : listAccessFailures(load.value.table, sizes.value))
        lines << failureEnglishMessage(f);
    return lines;
}

}  // namespace

int compile(const QString &projectDir, FILE *err)
{
    const std::optional<Project> project = openProject(projectDir, err);
    if (!project)
        return 1;
    QString error;
    const std::optional<BankImage> image = compileBanks(*project, &error);
    if (!image || !writeBanks(*image, project->binFolder(), &error)) {
        printLine(err, error);
        return 1;
    }
    return 0;
}

int writeGsdml(const QString &projectDir, const QString &outFile, FILE *err)
{
    const std::optional<Project> project = openProject(projectDir, err);
    if (!project)
        return 1;
    QString error;
    if (!writeGsdmlFile(*project, outFile, &error)) {
        printLine(err, error);
        return 1;
    }
    return 0;
}

int check(const QString &projectDir, FILE *out, FILE *err)
{
    const std::optional<Project> project = openProject(projectDir, err);
    if (!project)
        return 1;
    const TextTable texts;  // the built-in English texts
    const QStringList failures = parameterFailures(*project, texts) + accessFailures(*project);
    for (const QString &line : failures)
        printLine(out, line);
    if (failures.isEmpty())
        printLine(out, QStringLiteral("OK"));
    if (!outputWritten(out, err))
        return 1;
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace Cli
