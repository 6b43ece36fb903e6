#pragma once

#include <QString>

class QWidget;

// Asks for the folder (starting in the project folder, listing only files
// of exactly this name) and writes the GSDML file there under name; the
// file name the user may have typed does not count. An existing file is
// replaced only after the user agreed; a failed write is shown with the
// system's reason. True when the file was written.
bool saveGsdmlFile(QWidget *parent, const QString &name);
