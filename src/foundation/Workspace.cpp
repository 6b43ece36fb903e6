/*
 * Turns a workspace's root folders into the paths of the configurator's settings file, projects,
 * languages and firmware images, and makes those folders ready at start-up. The portable
 * constructor points every root at the program folder, while the per-user one takes the given
 * Folders. All derived paths join a root and a fixed name with '/', so roots must come without a
 * trailing separator. prepareFolders lists the folders to write, tries to make each one and
 * collects what failed; createFolders only reduces that list to a bool.
 */
#include "foundation/Workspace.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

// config, data and updater all equal the program folder, so Velcaro.xml, PROJECTS, LANGUAGE and
// MASTER end up beside the program; shippedLanguages stays empty.
Workspace::Workspace(const QString &programFolder)
    : m_folders{programFolder, programFolder, programFolder, QString(), programFolder}
    , m_portable(true)
{
}

Workspace::Workspace(const Folders &folders)
    : m_folders(folders)
    , m_portable(false)
{
}

QString Workspace::masterFolder() const
{
    return m_folders.updater + QStringLiteral("/MASTER");
}

QString Workspace::projectsFolder() const
{
    return m_folders.data + QStringLiteral("/PROJECTS");
}

QString Workspace::languageFolder() const
{
    return m_folders.data + QStringLiteral("/LANGUAGE");
}

QStringList Workspace::languageFolders() const
{
    // The user's folder comes first so that its file wins over a shipped one of the same name; a
    // portable workspace gives a one-entry list.
    QStringList folders{languageFolder()};
    if (!m_folders.shippedLanguages.isEmpty())
        folders.append(m_folders.shippedLanguages);
    return folders;
}

QString Workspace::settingsFile() const
{
    return m_folders.config + QStringLiteral("/Velcaro.xml");
}

QString Workspace::projectFolder(const QString &name) const
{
    return projectsFolder() + QLatin1Char('/') + name;
}

QList<Workspace::Problem> Workspace::prepareFolders() const
{
    // The folders written to: the settings' and the updater job's folders,
    // then the three working folders. Each is named once.
    QStringList folders;
    if (!m_portable)
        folders << m_folders.config << m_folders.data << m_folders.updater;
    else
        folders << m_folders.program;
    folders << projectsFolder() << languageFolder() << masterFolder();
    // removeDuplicates keeps the first occurrence, so roots that share a folder (for example
    // config equal to data) are tried once and the order stays as above.
    folders.removeDuplicates();

    QList<Problem> problems;
    // The portable program folder is never created: if it is not a directory it is reported as
    // CannotCreate, and mkdir without parents then fails for the three subfolders too.
    for (const QString &folder : std::as_const(folders)) {
        // A portable workspace makes one level only, below an existing program folder.
        const bool made = QFileInfo(folder).isDir()
                          || (m_portable ? folder != m_folders.program && QDir().mkdir(folder)
                                         : QDir().mkpath(folder));
        // A folder that could not be made is reported once, as CannotCreate, and is not tested for
        // writability.
        if (!made)
            problems.append({folder, Problem::Kind::CannotCreate});
        else if (!QFileInfo(folder).isWritable())
            problems.append({folder, Problem::Kind::NotWritable});
    }
    return problems;
}

bool Workspace::createFolders() const
{
    return prepareFolders().isEmpty();
}
