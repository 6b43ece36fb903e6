#pragma once

#include <QFont>

// Verdana where installed, else the system's sans font. The family is
// resolved once, so a missing Verdana never makes Qt search its aliases.
namespace UiFont {

QString Family();

// Font of the given pixel size; bold when asked.
QFont Font(int pixelSize, bool bold = false);

// Sets the application's font to the window font (11 pixels).
void Install();

}  // namespace UiFont
