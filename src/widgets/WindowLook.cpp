#include "widgets/WindowLook.h"

#include <QPalette>
#include <QWidget>

namespace WindowLook {

QColor background() { return QColor(248, 247, 237); }
QColor pressed() { return QColor(255, 128, 0); }
QColor hoverBlue() { return QColor(135, 206, 235); }
QColor hoverYellow() { return QColor(255, 236, 139); }
QColor grey() { return QColor(128, 128, 128); }
QColor darkText() { return QColor(51, 51, 51); }

void applyBackground(QWidget *widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background());
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

}  // namespace WindowLook
