/*
 * Lists the writable *.lng files of one folder in a fixed case-insensitive order. It also gives
 * the paging arithmetic for six names a page and finds each language's flag picture.
 */
#include "foundation/LanguageFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace LanguageFiles {

namespace {

const QLatin1String Extension(".lng");

bool isPlainFile(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink() && info.isReadable() && info.isWritable();
}

}  // namespace

QStringList list(const QString &folder)
{
    // Case-sensitive: the file is later opened as name + ".lng".
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::NoSort);
    QStringList names;
    for (const QFileInfo &info : entries) {
        // A file named just ".lng" is skipped, since its language name would be empty.
        if (isPlainFile(info) && info.fileName().size() > Extension.size())
            names.append(info.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case fall back to a case-sensitive compare, so the order never
        // depends on directory order.
        return c != 0 ? c < 0 : a < b;  // names alike but for case: a fixed order
    });
    return names;
}

QString nameOf(const QString &fileName)
{
    return fileName.left(fileName.size() - Extension.size());
}

int pages(int count)
{
    // Rounds up: 7 files give (7 + 5) / 6 = 2 pages, and 0 files give 0 pages.
    return (count + PerPage - 1) / PerPage;
}

int onPage(int count, int page)
{
    // With 7 files, page 2 holds 7 - 6 = 1; page 3 gives -5, clamped to 0.
    return std::clamp(count - PerPage * (page - 1), 0, PerPage);
}

QString flagPicture(const QString &folder, const QString &name)
{
    const QString own = folder + QLatin1Char('/') + name + QStringLiteral(".bmp");
    if (QFileInfo(own).isFile())
        return own;
    const QString fallback = folder + QStringLiteral("/DefaultFlag.bmp");
    return QFileInfo(fallback).isFile() ? fallback : QString();
}

}  // namespace LanguageFiles
