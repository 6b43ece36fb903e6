/*
 * A widget that ignores the mouse and paints in one colour, either filling its whole rectangle or
 * drawing a one-pixel outline of it.
 */
#include "widgets/Shape.h"

#include <QPainter>

Shape::Shape(const QString &name, const QRect &geometry, Kind kind, QColor color, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_color(color)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_kind == Kind::Filled) {
        p.fillRect(rect(), m_color);
        return;
    }
    p.setPen(m_color);
    // The -1 adjustments keep the right and bottom edges inside the widget, for example 0 to 99 on
    // a 100 px width.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
