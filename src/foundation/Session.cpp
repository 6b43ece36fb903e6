#include "foundation/Session.h"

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
    Settings settings = m_settings;
    settings.projectName = m_project ? m_project->name() : QString();
    return writeSettings(m_workspace.settingsFile(), settings, error);
}

void Session::loadLanguage()
{
    m_texts.resetToBuiltIn();
    const QString folder = m_workspace.languageFolder();
    const QString &name = m_settings.language;
    const QString chosen = folder + QLatin1Char('/') + name + QStringLiteral(".lng");
    // A language is one file of the language folder: a name with a path in
    // it (e.g. "../../x" from a hand-edited settings file) gives English.
    if (ProjectFolders::isValidName(name) && QFileInfo(chosen).isFile()) {
        m_texts.applyFile(chosen);
    } else {
        m_settings.language = QStringLiteral("English");
        const QString english = folder + QStringLiteral("/English.lng");
        if (QFileInfo(english).isFile())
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
