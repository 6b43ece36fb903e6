#pragma once

#include <QString>

// The folders the configurator works in: the program folder and, inside it,
// MASTER (firmware images), PROJECTS (one folder a project) and LANGUAGE
// (language files and flags), plus the settings file Velcaro.xml.
class Workspace {
public:
    Workspace() = default;
    // programFolder without a trailing separator.
    explicit Workspace(const QString &programFolder);

    QString programFolder() const { return m_programFolder; }
    QString masterFolder() const;
    QString projectsFolder() const;
    QString languageFolder() const;
    QString settingsFile() const;

    // The folder a project of this name has inside the projects folder.
    QString projectFolder(const QString &name) const;

    // Creates each of the three folders where missing (one level: the program
    // folder must exist); false when one cannot be made.
    bool createFolders() const;

private:
    QString m_programFolder;
};
