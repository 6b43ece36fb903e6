/*
 * Paints a small flat button by hand: a one-pixel grey frame, a fill chosen by state, and a minus
 * or, for Sign::Plus, a plus. Enter and leave events set the hover flag and repaint; the pressed
 * colour wins over hover.
 */
#include "comm/ui/GroupToggleButton.h"

#include "widgets/WindowLook.h"

#include <QPainter>

GroupToggleButton::GroupToggleButton(const QString &name, Sign sign, QWidget *parent)
    : QAbstractButton(parent), m_sign(sign)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Without focus, a click leaves the keyboard focus in the dialog's fields.
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

QSize GroupToggleButton::sizeHint() const
{
    return QSize(11, 11);
}

void GroupToggleButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GroupToggleButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GroupToggleButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor fill = WindowLook::background();
    if (isDown())
        fill = WindowLook::pressed();
    else if (m_hovered)
        fill = WindowLook::hoverYellow();
    p.fillRect(rect(), fill);
    p.setPen(WindowLook::grey());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(WindowLook::darkText());
    const int mid = height() / 2;
    // At 11 by 11, mid is 5: the bar runs from x 3 to 7, and the plus's upright stands at x 5 from
    // y 3 to 7.
    p.drawLine(3, mid, width() - 4, mid);
    if (m_sign == Sign::Plus)
        p.drawLine(width() / 2, 3, width() / 2, height() - 4);
}
