#pragma once

#include "foundation/Workspace.h"

#include <QString>

// Where a run of the configurator keeps its files: beside the program
// (portable) or in the user's XDG folders.
//
// Portable when the program's folder is writable and already holds
// Velcaro.xml, PROJECTS or a file named "portable". Otherwise per user:
//   $XDG_CONFIG_HOME/qx7240/Velcaro.xml           the settings
//   $XDG_DATA_HOME/qx7240/PROJECTS, .../LANGUAGE  projects, the user's languages
//   <share>/qx7240/LANGUAGE                       the languages shipped with the program
//   $XDG_DATA_HOME/qx7240/                        MASTER, Ethernet_Update.exe and its job,
//                                                 unless $XDG_CONFIG_HOME/qx7240/updater-folder
//                                                 names another folder on its first line
namespace DataLocations {

// The folder name below the XDG homes and the installation's share folder.
inline constexpr char FolderName[] = "qx7240";
// The file in the configuration folder naming the updater folder.
inline constexpr char UpdaterFolderFile[] = "updater-folder";

// True when the configurator keeps its files beside the program.
bool isPortable(const QString &programFolder);

// The installation's data folder (<prefix>/share/qx7240 for a program in
// <prefix>/bin; see InstallPaths).
QString shippedDataFolder(const QString &programFolder);

// The updater folder named in configFolder's updater-folder file: its first
// line, trimmed, when that is an absolute path; else an empty text.
QString configuredUpdaterFolder(const QString &configFolder);

// The per-user folders below these homes (the XDG configuration and data
// homes); shippedData is the installation's data folder.
Workspace::Folders perUserFolders(const QString &programFolder, const QString &configHome,
                                  const QString &dataHome, const QString &shippedData);

// The workspace of a run: portable or per user, below these homes.
Workspace choose(const QString &programFolder, const QString &configHome, const QString &dataHome,
                 const QString &shippedData);

// choose() with the user's XDG homes and the installation's data folder.
Workspace forCurrentUser(const QString &programFolder);

}  // namespace DataLocations
