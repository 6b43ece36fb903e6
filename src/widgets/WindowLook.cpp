#include "widgets/WindowLook.h"

#include <QPalette>
#include <QWidget>

namespace WindowLook {

QColor Background() { return QColor(248, 247, 237); }
QColor Pressed() { return QColor(255, 128, 0); }
QColor HoverBlue() { return QColor(135, 206, 235); }
QColor HoverYellow() { return QColor(255, 236, 139); }
QColor Grey() { return QColor(128, 128, 128); }
QColor DarkText() { return QColor(51, 51, 51); }

void applyBackground(QWidget *widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, Background());
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

}  // namespace WindowLook
