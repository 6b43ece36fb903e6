#pragma once

#include <QString>

// Where an installed configurator finds what its package ships, and the id
// under which the desktop knows it. The layout is the one `cmake --install`
// and the Debian package lay out: the programs in <prefix>/bin, the shipped
// data in <prefix>/share/qx7240, the plugins in <libdir>/qx7240.
namespace InstallPaths {

// The reverse-DNS id of the desktop entry, the icon and the AppStream data,
// e.g. "example.norvane.qx7240".
QString applicationId();

// <prefix>/share/qx7240 for a program in <prefix>/bin, as an absolute clean
// path. The folder exists only in an installed tree: a program run from its
// build folder gets a path that is not there.
QString sharedDataFolder(const QString &programFolder);

// The shared data folder of this running program (from
// QCoreApplication::applicationDirPath(); needs the application object).
QString sharedDataFolder();

// The shipped language files and flags: <shared data folder>/LANGUAGE.
QString sharedLanguageFolder(const QString &programFolder);
QString sharedLanguageFolder();

// <libdir>/qx7240 for a program in <prefix>/bin: the plugins loaded at
// first use (the network).
QString pluginFolder(const QString &programFolder);

}  // namespace InstallPaths
