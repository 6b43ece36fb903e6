#pragma once

#include <QString>

class QWidget;
class WindowContext;

// Asks for the folder (starting in the active project's folder, listing
// only files of exactly this name) and writes the project's GSDML file
// there under fileName; the name the user may have typed does not count.
// An existing file is replaced only after the user agreed; a failed write
// is shown with the file and the reason. Boxes and the save dialog go
// through the context's message service. True when the file was written;
// false at once when no project is open.
bool saveGsdmlFile(const WindowContext &context, QWidget *parent, const QString &fileName);
