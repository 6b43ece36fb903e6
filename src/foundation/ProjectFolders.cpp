#include "foundation/ProjectFolders.h"

#include "foundation/TextTrim.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace ProjectFolders {

bool isValidName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // Control characters cannot be stored in the settings file, which would
    // then name another folder than the project's.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

CreateResult createProject(const QString &projectsFolder, const QString &name)
{
    if (name.isEmpty())
        return CreateResult::EmptyName;
    if (!isValidName(name))
        return CreateResult::Invalid;
    const QString folder = projectsFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(folder))
        return CreateResult::Exists;
    if (!QDir(projectsFolder).mkdir(name))
        return CreateResult::Invalid;
    QDir().mkpath(folder + QStringLiteral("/bin"));
    return CreateResult::Created;
}

QStringList listProjects(const QString &projectsFolder)
{
    QStringList names;
    QDirIterator it(projectsFolder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

int searchName(const QStringList &names, const QString &name)
{
    // Folder names are case-sensitive here: "Alpha" and "alpha" are two
    // projects, and the exact one wins.
    const qsizetype exact = names.indexOf(name);
    if (exact >= 0)
        return int(exact);
    const QString wanted = upperAsciiLetters(name);
    for (int i = 0; i < names.size(); ++i) {
        if (upperAsciiLetters(names.at(i)) == wanted)
            return i;
    }
    return -1;
}

}  // namespace ProjectFolders
