#pragma once

#include "foundation/ProgramRunner.h"
#include "foundation/Project.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextTable.h"
#include "foundation/Workspace.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

// Everything one run of the configurator works with: its folders, the
// settings, the user-interface texts, the active project and the row
// clipboard of the grids. Made once in main() and handed to every window;
// windows read the project from here each time they are shown.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(const Workspace &workspace, QObject *parent = nullptr);

    const Workspace &workspace() const { return m_workspace; }

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }
    // Reads Velcaro.xml (defaults for what is missing or malformed).
    void loadSettings();
    // Writes Velcaro.xml with the active project's name; false with the
    // file and the system's reason in *error.
    bool saveSettings(QString *error) const;

    const TextTable &texts() const { return m_texts; }
    QString text(int row) const { return m_texts.text(row); }
    // The built-in texts, then the language file of settings().language from
    // the first language folder holding it (the user's, then the shipped
    // one); without that file (or for a name that is not one file name)
    // English, and without English the built-in texts.
    void loadLanguage();

    const std::optional<Project> &project() const { return m_project; }
    bool hasProject() const { return m_project.has_value(); }
    void setProject(const std::optional<Project> &project);
    // The project of that name in the projects folder.
    Project projectNamed(const QString &name) const;
    // Makes the project named in the settings active when its name is valid
    // and its folder exists; true when it did.
    bool restoreProject();

    QStringList &rowClipboard() { return m_rowClipboard; }

    ProgramRunner &programRunner() { return m_programRunner; }

    // Where the version check asks; tests point it at a local server.
    QUrl versionServer() const { return m_versionServer; }
    void setVersionServer(const QUrl &url) { m_versionServer = url; }

signals:
    void projectChanged();
    void languageChanged();

private:
    Workspace m_workspace;
    Settings m_settings;
    TextTable m_texts;
    std::optional<Project> m_project;
    QStringList m_rowClipboard;
    ProgramRunner m_programRunner;
    QUrl m_versionServer;
};
