/*
 * Creates, lists and looks up project folders inside a projects folder. Create_Project checks the
 * name with Is_Valid_Name, refuses a path that already exists, then makes the folder and its bin
 * sub-folder. Search_Name compares names after Upper_Ascii_Letters, so the case of a-z letters
 * does not decide a match.
 */
#include "app/Projects.h"

#include "app/TextTrim.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Projects {

bool Is_Valid_Name(const QString &name)
{
    // Empty names, dot names and names with separators are rejected, since each would point
    // somewhere other than one direct sub-folder.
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

CreateResult Create_Project(const QString &projectsFolder, const QString &name)
{
    // An empty name is tested first, so it reports EmptyName instead of the Invalid that
    // Is_Valid_Name would give.
    if (name.isEmpty())
        return CreateResult::EmptyName;
    if (!Is_Valid_Name(name))
        return CreateResult::Invalid;
    const QString folder = projectsFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(folder))
        return CreateResult::Exists;
    // A failed mkdir is reported as Invalid, the same result as a bad name.
    if (!QDir(projectsFolder).mkdir(name))
        return CreateResult::Invalid;
    QDir().mkpath(folder + QStringLiteral("/bin"));
    return CreateResult::Created;
}

QStringList List_Projects(const QString &projectsFolder)
{
    QStringList names;
    // Hidden folders are listed too; files are not.
    QDirIterator it(projectsFolder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

int Search_Name(const QStringList &names, const QString &name)
{
    const QString wanted = Upper_Ascii_Letters(name);
    for (int i = 0; i < names.size(); ++i) {
        if (Upper_Ascii_Letters(names.at(i)) == wanted)
            return i;
    }
    return -1;
}

}  // namespace Projects
