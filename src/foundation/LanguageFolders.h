#pragma once

#include <QString>
#include <QStringList>

// Languages read from several folders: the user's LANGUAGE folder first,
// then the read-only folder of the languages shipped with the program. For
// a name found in both, the user's file wins.
namespace LanguageFolders {

// The language files of the folders (names with ".lng"), each name once,
// sorted like LanguageFiles::list(). The first folder lists what
// LanguageFiles::list() accepts; the later (installation) folders every
// plain readable "*.lng" file, since the user may not write them.
QStringList list(const QStringList &folders);

// The first folder holding the language's file name + ".lng" as a file;
// empty when none does or the name is not one file name.
QString folderOf(const QStringList &folders, const QString &name);

// The language's file in folderOf(); empty when there is none.
QString fileOf(const QStringList &folders, const QString &name);

}  // namespace LanguageFolders
