#pragma once

#include <QHash>
#include <QPair>
#include <QPixmap>

// The pictures of the buttons and the maker's logo, drawn at run time. Many
// windows show the same pictures, so each is drawn once and kept.
class Pictures {
public:
    enum class Kind {
        New, Open, Settings, Table, Xml, Update,    // step buttons
        Info, Options, Close,                       // icon buttons of the main window
        Ok, Cancel, Next, Previous, Ping, Execute,  // dialog buttons
        Insert, Delete, Copy, Paste, Export, Send, Read,
        Logo
    };

    // A picture of size x size pixels.
    QPixmap picture(Kind kind, int size);

private:
    QHash<QPair<int, int>, QPixmap> m_drawn;
};
