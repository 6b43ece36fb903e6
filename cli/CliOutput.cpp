/*
 * Prints the tool's messages and results, and opens the project folder that a command works on.
 * printError, printLine and printJson write to the two streams carried by an Output. finishOutput
 * runs after the command: it flushes out and turns a failed write into ExitFileError. openProject
 * checks three things in order: the folder exists, it can be listed, and it holds at least one of
 * the two project files. Only then does it hand back the Project; otherwise it sets the exit code
 * and returns nullopt.
 */
#include "CliOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace Cli {

namespace {

// lstat reports on the entry itself, so a symbolic link counts as present even when its target is
// missing, and an entry of any type counts.
bool pathExists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace

void printError(const Output &output, const QString &message)
{
    // Each message gets the program prefix and its own line break, so a caller passes one line
    // without either.
    std::fprintf(output.err, "qx7240-cli: %s\n", message.toLocal8Bit().constData());
}

void printLine(const Output &output, const QString &line)
{
    std::fprintf(output.out, "%s\n", line.toLocal8Bit().constData());
}

void printJson(const Output &output, const QJsonObject &document)
{
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // QJsonDocument's indented form already ends in a line break, so no extra one is written.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), output.out);
}

int finishOutput(const Output &output, int exitCode)
{
    // ferror also catches a write that failed before this flush, even when the flush itself
    // succeeds.
    if (std::fflush(output.out) == 0 && !std::ferror(output.out))
        return exitCode;
    printError(output, QStringLiteral("the output cannot be written: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return ExitFileError;
}

std::optional<Project> openProject(const QString &projectDir, const Output &output, int *exitCode)
{
    const QFileInfo info(projectDir);
    // False both for a missing path and for a path that is a file rather than a folder.
    if (!info.isDir()) {
        printError(output, QStringLiteral("%1: the project folder does not exist").arg(projectDir));
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    // Opening the folder as a directory stream proves it can be listed, which QFileInfo alone does
    // not tell; the stream is closed straight away.
    DIR *dir = ::opendir(QFile::encodeName(projectDir).constData());
    if (!dir) {
        printError(output, QStringLiteral("%1: the project folder cannot be read: %2")
                               .arg(projectDir, QString::fromLocal8Bit(std::strerror(errno))));
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    ::closedir(dir);
    // absoluteFilePath resolves a relative projectDir against the working directory, so the
    // project's file paths do not depend on it later.
    Project project = Project::fromFolder(info.absoluteFilePath());
    // Either project file is enough; only a folder holding neither is refused, and with
    // ExitProjectFailed rather than ExitFileError.
    if (!pathExists(project.parameterFile()) && !pathExists(project.accessFile())) {
        printError(output, QStringLiteral("%1: not a configuration project: it holds neither %2 nor %3")
                               .arg(projectDir, QFileInfo(project.parameterFile()).fileName(),
                                    QFileInfo(project.accessFile()).fileName()));
        *exitCode = ExitProjectFailed;
        return std::nullopt;
    }
    return project;
}

}  // namespace Cli
