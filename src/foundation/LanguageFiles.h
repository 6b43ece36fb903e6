#pragma once

#include <QString>
#include <QStringList>

// The language files of the LANGUAGE folder as the options dialog pages
// through them: six a page, each with its flag picture.
namespace LanguageFiles {

inline constexpr int PerPage = 6;

// Names (extension included) of the plain "*.lng" files of folder, sorted
// without regard to letter case. Only regular files the user may read and
// write count: no folders, links or read-only files.
QStringList list(const QString &folder);

// The language name of a listed file: its name without ".lng".
QString nameOf(const QString &fileName);

// Pages needed for count files (0 for none).
int pages(int count);

// How many of count files stand on page (from 1): 0 to PerPage.
int onPage(int count, int page);

// The flag picture of a language: folder/name.bmp, else folder/DefaultFlag.bmp;
// empty when neither exists.
QString flagPicture(const QString &folder, const QString &name);

}  // namespace LanguageFiles
