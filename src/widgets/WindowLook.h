#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

// The shared look of every window.
namespace WindowLook {

QColor background();    // RGB 248, 247, 237
QColor pressed();       // RGB 255, 128, 0, a flat button while pressed
QColor hoverBlue();     // sky blue hover of some step buttons
QColor hoverYellow();   // yellow hover of the other buttons
QColor grey();          // grey captions of the title panels and step labels
QColor darkText();      // RGB 51, 51, 51

// Paints a widget's background in the window colour.
void applyBackground(QWidget *widget);

// The colours of every window, each role set in every colour group, so that
// nothing is taken from the desktop's theme: dark text on light ground
// whatever the desktop uses.
QPalette applicationPalette();

// Gives the application the Fusion style and applicationPalette(). Called
// once at start-up, before the first window is made.
void install();

}  // namespace WindowLook
