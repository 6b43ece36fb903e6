#pragma once

#include <QString>
#include <QStringList>

// Configuration projects: one folder a project inside the projects folder,
// with a "bin" sub-folder for the image banks.
namespace ProjectFolders {

enum class CreateResult { Created, EmptyName, Exists, Invalid };

// A project name is one folder name: no separator, not "." or "..", no
// control character.
bool isValidName(const QString &name);

// Creates projectsFolder/name and its "bin" sub-folder.
CreateResult createProject(const QString &projectsFolder, const QString &name);

// Names of the sub-folders of projectsFolder in enumeration order.
QStringList listProjects(const QString &projectsFolder);

// Index of the entry equal to name; without one, of the first entry equal
// to name when the letters a-z are compared without regard to case; -1 when
// none.
int searchName(const QStringList &names, const QString &name);

}  // namespace ProjectFolders
