#pragma once

#include <QPixmap>

// The pictures of the buttons and the maker's logo, drawn at run time.
namespace Pictures {

enum class Kind {
    New, Open, Settings, Table, Xml, Update,   // step buttons
    Info, Options, Close,                      // icon buttons of the main window
    Ok, Cancel, Next, Previous, Ping, Execute, // dialog buttons
    Insert, Delete, Copy, Paste, Export, Send, Read,
    Logo
};

// A picture of size x size pixels.
QPixmap Draw(Kind kind, int size);

}  // namespace Pictures
