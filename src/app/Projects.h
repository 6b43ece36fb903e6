#pragma once

#include <QString>
#include <QStringList>

// Configuration projects: one folder a project inside the projects folder,
// with a "bin" sub-folder for the image banks.
namespace Projects {

enum class CreateResult { Created, EmptyName, Exists, Invalid };

// A project name is one folder name: no separator, not "." or "..", no
// control character.
bool Is_Valid_Name(const QString &name);

// Creates projectsFolder/name and its "bin" sub-folder.
CreateResult Create_Project(const QString &projectsFolder, const QString &name);

// Names of the sub-folders of projectsFolder in enumeration order.
QStringList List_Projects(const QString &projectsFolder);

// Index of the first entry equal to name when the letters a-z are compared
// without regard to case; -1 when none.
int Search_Name(const QStringList &names, const QString &name);

}  // namespace Projects
