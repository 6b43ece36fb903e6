/*
 * Derives a project's file paths from its folder by joining strings; nothing is checked or
 * created.
 */
#include "foundation/Project.h"

#include <QDir>
#include <QFileInfo>

Project::Project(const QString &name, const QString &folder)
    : m_name(name)
    , m_folder(folder)
{
}

Project Project::fromFolder(const QString &folder)
{
    // cleanPath drops a trailing separator, so "C:/P/Alpha/" still gives the name Alpha.
    const QString clean = QDir::cleanPath(folder);
    return Project(QFileInfo(clean).fileName(), clean);
}

QString Project::parameterFile() const
{
    return m_folder + QStringLiteral("/ParGen.xml");
}

QString Project::accessFile() const
{
    return m_folder + QStringLiteral("/ModbusM_SetAccess.xml");
}

QString Project::binFolder() const
{
    return m_folder + QStringLiteral("/bin");
}
