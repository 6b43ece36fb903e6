#pragma once

#include <QFont>
#include <QStringList>

// Verdana where installed, else the system's sans font. The family is
// resolved once, so a missing Verdana never makes Qt search its aliases.
namespace UiFont {

QString family();

// The first of these families that is installed, or an empty text. Looks
// only at the installed list, so a missing family costs no alias search.
QString firstInstalled(const QStringList &families);

// Font of the given pixel size; bold when asked.
QFont font(int pixelSize, bool bold = false);

// Sets the application's font to the window font (11 pixels).
void install();

}  // namespace UiFont
