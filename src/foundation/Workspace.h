#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The folders the configurator works in.
//
// Portable: everything beside the program: Velcaro.xml, PROJECTS (one folder
// a project), LANGUAGE (language files and flags), MASTER (firmware images),
// the updater Ethernet_Update.exe and its job file.
//
// Per user: Velcaro.xml in the user's configuration folder, PROJECTS and the
// user's LANGUAGE in the user's data folder, the languages shipped with the
// program read from the installation as well, and MASTER with the updater
// and its job in the updater folder.
class Workspace {
public:
    // The folders of a per-user workspace, each without a trailing separator.
    struct Folders {
        QString program;           // the running program's folder
        QString config;            // Velcaro.xml
        QString data;              // PROJECTS and the user's LANGUAGE
        QString shippedLanguages;  // read-only languages of the installation; may be empty
        QString updater;           // MASTER, Ethernet_Update.exe, Ethernet_Update.xml
    };

    // A folder that start-up could not make ready.
    struct Problem {
        enum class Kind { CannotCreate, NotWritable };
        QString folder;
        Kind kind;
    };

    Workspace() = default;
    // Portable: everything in programFolder (without a trailing separator).
    explicit Workspace(const QString &programFolder);
    // Per user, in the given folders.
    explicit Workspace(const Folders &folders);

    bool isPortable() const { return m_portable; }
    QString programFolder() const { return m_folders.program; }
    QString configFolder() const { return m_folders.config; }
    QString dataFolder() const { return m_folders.data; }
    QString updaterFolder() const { return m_folders.updater; }
    QString masterFolder() const;
    QString projectsFolder() const;
    // The user's language folder, where new language files go.
    QString languageFolder() const;
    // The installation's languages; empty for a portable workspace.
    QString shippedLanguageFolder() const { return m_folders.shippedLanguages; }
    // Every folder languages are read from, the one that wins a name first.
    QStringList languageFolders() const;
    QString settingsFile() const;

    // The folder a project of this name has inside the projects folder.
    QString projectFolder(const QString &name) const;

    // Creates the folders where missing: in a portable workspace the three
    // folders beside the program (one level: the program folder must exist),
    // per user every folder with its parents. The folders that could not be
    // created or cannot be written, in the order above; empty when all are
    // ready.
    QList<Problem> prepareFolders() const;
    // prepareFolders() without the list: false when a folder is not ready.
    bool createFolders() const;

private:
    Folders m_folders;
    bool m_portable = true;
};
