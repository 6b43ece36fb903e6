/*
 * Resolves the installed layout from the folder of the program. Each path is a build-time relative
 * path joined to that folder and cleaned. The overloads without arguments use the running
 * program's folder, so they need QCoreApplication to exist.
 */
#include "foundation/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>

// Both come from the build (packaging/ProductFacts.cmake).
#ifndef QX_APP_ID
#error "QX_APP_ID must be defined by the build"
#endif
#ifndef QX_PLUGINS_FROM_BIN
#error "QX_PLUGINS_FROM_BIN must be defined by the build"
#endif
#ifndef QX_SHARE_FROM_BIN
#error "QX_SHARE_FROM_BIN must be defined by the build"
#endif

namespace InstallPaths {

QString applicationId()
{
    return QStringLiteral(QX_APP_ID);
}

QString sharedDataFolder(const QString &programFolder)
{
    // The program folder is made absolute first, so a relative one is resolved against the current
    // folder before QX_SHARE_FROM_BIN is joined.
    const QDir program(QDir(programFolder).absolutePath());
    return QDir::cleanPath(program.absoluteFilePath(QStringLiteral(QX_SHARE_FROM_BIN)));
}

QString sharedDataFolder()
{
    return sharedDataFolder(QCoreApplication::applicationDirPath());
}

QString sharedLanguageFolder(const QString &programFolder)
{
    return sharedDataFolder(programFolder) + QStringLiteral("/LANGUAGE");
}

QString sharedLanguageFolder()
{
    return sharedLanguageFolder(QCoreApplication::applicationDirPath());
}

QString pluginFolder(const QString &programFolder)
{
    const QDir program(QDir(programFolder).absolutePath());
    return QDir::cleanPath(program.absoluteFilePath(QStringLiteral(QX_PLUGINS_FROM_BIN)));
}

}  // namespace InstallPaths
