#include "foundation/Workspace.h"

#include <QDir>
#include <QFileInfo>

Workspace::Workspace(const QString &programFolder)
    : m_programFolder(programFolder)
{
}

QString Workspace::masterFolder() const
{
    return m_programFolder + QStringLiteral("/MASTER");
}

QString Workspace::projectsFolder() const
{
    return m_programFolder + QStringLiteral("/PROJECTS");
}

QString Workspace::languageFolder() const
{
    return m_programFolder + QStringLiteral("/LANGUAGE");
}

QString Workspace::settingsFile() const
{
    return m_programFolder + QStringLiteral("/Velcaro.xml");
}

QString Workspace::projectFolder(const QString &name) const
{
    return projectsFolder() + QLatin1Char('/') + name;
}

bool Workspace::createFolders() const
{
    bool ok = true;
    for (const QString &folder : {masterFolder(), projectsFolder(), languageFolder()})
        ok = (QFileInfo(folder).isDir() || QDir().mkdir(folder)) && ok;
    return ok;
}
