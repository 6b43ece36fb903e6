/*
 * Decides where a run keeps its files. choose() first tries the portable layout beside the
 * program. Failing that, it builds per-user folders from the given XDG homes and the shipped data
 * folder. An updater-folder file in the config folder can move only the updater folder.
 * forCurrentUser() feeds choose() the real homes, so the other functions can be tested with chosen
 * paths.
 */
#include "foundation/DataLocations.h"

#include "foundation/FileReading.h"
#include "foundation/InstallPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataLocations {

namespace {

QString below(const QString &base, const QString &name)
{
    return QDir::cleanPath(base + QLatin1Char('/') + name);
}

// The longest first line of the updater-folder file that is read.
constexpr qint64 UpdaterFolderFileLimit = 4096;

}  // namespace

bool isPortable(const QString &programFolder)
{
    const QFileInfo folder(programFolder);
    // A program folder the user cannot write is never portable, even if it already holds
    // Velcaro.xml.
    if (!folder.isDir() || !folder.isWritable())
        return false;
    const QDir dir(programFolder);
    return QFileInfo(dir.filePath(QStringLiteral("Velcaro.xml"))).isFile()
           || QFileInfo(dir.filePath(QStringLiteral("PROJECTS"))).isDir()
           || QFileInfo::exists(dir.filePath(QStringLiteral("portable")));
}

QString shippedDataFolder(const QString &programFolder)
{
    return InstallPaths::sharedDataFolder(programFolder);
}

QString configuredUpdaterFolder(const QString &configFolder)
{
    const FileBytes file = readBoundedFile(below(configFolder, QLatin1String(UpdaterFolderFile)),
                                           UpdaterFolderFileLimit);
    // Missing, unreadable, or more than 4096 bytes: any of these leaves the updater in the data
    // folder.
    if (!file.loaded())
        return QString();
    // A file with no newline has its whole text as the first line.
    const QString firstLine = QString::fromUtf8(file.value).section(QLatin1Char('\n'), 0, 0).trimmed();
    // A relative path is rejected instead of being resolved against the current folder.
    return QDir::isAbsolutePath(firstLine) ? QDir::cleanPath(firstLine) : QString();
}

Workspace::Folders perUserFolders(const QString &programFolder, const QString &configHome,
                                  const QString &dataHome, const QString &shippedData)
{
    Workspace::Folders folders;
    folders.program = programFolder;
    folders.config = below(configHome, QLatin1String(FolderName));
    folders.data = below(dataHome, QLatin1String(FolderName));
    folders.shippedLanguages = below(shippedData, QStringLiteral("LANGUAGE"));
    const QString updater = configuredUpdaterFolder(folders.config);
    // An empty answer means no usable updater-folder file, so MASTER and the updater job stay in
    // the data folder.
    folders.updater = updater.isEmpty() ? folders.data : updater;
    return folders;
}

Workspace choose(const QString &programFolder, const QString &configHome, const QString &dataHome,
                 const QString &shippedData)
{
    // Portable wins: none of the per-user folders is looked at, and the updater-folder file is not
    // read.
    if (isPortable(programFolder))
        return Workspace(programFolder);
    return Workspace(perUserFolders(programFolder, configHome, dataHome, shippedData));
}

Workspace forCurrentUser(const QString &programFolder)
{
    // The generic locations follow $XDG_CONFIG_HOME and $XDG_DATA_HOME (with
    // their defaults ~/.config and ~/.local/share) whatever the application's
    // and organisation's names are.
    return choose(programFolder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                  QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                  shippedDataFolder(programFolder));
}

}  // namespace DataLocations
