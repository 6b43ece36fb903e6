#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The shared look of every window.
namespace WindowLook {

QColor Background();    // RGB 248, 247, 237
QColor Pressed();       // RGB 255, 128, 0, a flat button while pressed
QColor HoverBlue();     // sky blue hover of some step buttons
QColor HoverYellow();   // yellow hover of the other buttons
QColor Grey();          // grey captions of the title panels and step labels
QColor DarkText();      // RGB 51, 51, 51

// Paints a widget's background in the window colour.
void applyBackground(QWidget *widget);

}  // namespace WindowLook
