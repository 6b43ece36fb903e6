/*
 * Holds one run's state and joins the Workspace's settings file, language folders and projects
 * folder. loadSettings must come before loadLanguage and restoreProject, since both read the
 * loaded settings. Each change of language or project emits its signal so that windows can
 * refresh.
 */
#include "foundation/Session.h"

#include "foundation/LanguageFolders.h"
#include "foundation/ProjectFolders.h"
#include "foundation/VersionCheck.h"

#include <QFileInfo>

Session::Session(const Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_versionServer(VersionCheck::makerServerUrl())
{
}

void Session::loadSettings()
{
    m_settings = readSettings(m_workspace.settingsFile());
}

bool Session::saveSettings(QString *error) const
{
    // A copy, so the saved name follows the active project without touching m_settings; without a
    // project an empty name is saved.
    Settings settings = m_settings;
    settings.projectName = m_project ? m_project->name() : QString();
    return writeSettings(m_workspace.settingsFile(), settings, error);
}

void Session::loadLanguage()
{
    // Resetting first lets rows that a language file leaves out keep their built-in English text.
    m_texts.resetToBuiltIn();
    const QStringList folders = m_workspace.languageFolders();
    // A language is one file of a language folder, the user's first: a name
    // with a path in it (e.g. "../../x" from a hand-edited settings file)
    // gives English.
    const QString chosen = LanguageFolders::fileOf(folders, m_settings.language);
    if (!chosen.isEmpty()) {
        m_texts.applyFile(chosen);
    } else {
        // The fallback name is written back, so the next save records English.
        m_settings.language = QStringLiteral("English");
        const QString english = LanguageFolders::fileOf(folders, m_settings.language);
        if (!english.isEmpty())
            m_texts.applyFile(english);
    }
    emit languageChanged();
}

void Session::setProject(const std::optional<Project> &project)
{
    m_project = project;
    emit projectChanged();
}

Project Session::projectNamed(const QString &name) const
{
    return Project(name, m_workspace.projectFolder(name));
}

bool Session::restoreProject()
{
    const QString &name = m_settings.projectName;
    if (ProjectFolders::isValidName(name) && QFileInfo(m_workspace.projectFolder(name)).isDir()) {
        setProject(projectNamed(name));
        return true;
    }
    setProject(std::nullopt);
    return false;
}
