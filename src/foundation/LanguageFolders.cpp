/*
 * Merges the *.lng names of several folders into one sorted list and finds which folder serves a
 * language. The first folder uses LanguageFiles' rule, which needs the file to be writable. Later
 * folders only need it to be readable. folderOf() and fileOf() search in the order of the folders,
 * so the earliest folder holding a name supplies its file.
 */
#include "foundation/LanguageFolders.h"

#include "foundation/LanguageFiles.h"
#include "foundation/ProjectFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace LanguageFolders {

namespace {

bool isReadableFile(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink() && info.isReadable();
}

QStringList readableLanguageFiles(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::NoSort);
    QStringList names;
    for (const QFileInfo &info : entries) {
        // The name must be longer than ".lng" alone, as in LanguageFiles::list().
        if (isReadableFile(info) && LanguageFiles::nameOf(info.fileName()).size() > 0)
            names.append(info.fileName());
    }
    return names;
}

}  // namespace

QStringList list(const QStringList &folders)
{
    QStringList names;
    for (qsizetype i = 0; i < folders.size(); ++i)
        names += i == 0 ? LanguageFiles::list(folders.at(i)) : readableLanguageFiles(folders.at(i));
    // Only exact duplicates are merged: English.lng in two folders is listed once, but english.lng
    // and English.lng both stay.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString folderOf(const QStringList &folders, const QString &name)
{
    // A name with a path in it (e.g. "../../x" from a hand-edited settings
    // file) is no language.
    if (!ProjectFolders::isValidName(name))
        return QString();
    // The first folder with the file wins, so a language in both folders is read from the first.
    for (const QString &folder : folders) {
        if (QFileInfo(folder + QLatin1Char('/') + name + QStringLiteral(".lng")).isFile())
            return folder;
    }
    return QString();
}

QString fileOf(const QStringList &folders, const QString &name)
{
    const QString folder = folderOf(folders, name);
    // The path is built from the folder found, so it names the same file folderOf() found.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".lng");
}

}  // namespace LanguageFolders
