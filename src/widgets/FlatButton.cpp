#include "widgets/FlatButton.h"

#include "widgets/WindowLook.h"

#include <QEnterEvent>
#include <QPainter>

FlatButton::FlatButton(QWidget *parent)
    : QAbstractButton(parent), m_hover(WindowLook::hoverYellow())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

FlatButton::FlatButton(const QString &name, const QRect &geometry, QWidget *parent)
    : FlatButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
}

void FlatButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void FlatButton::setPictureRight(bool right)
{
    m_pictureRight = right;
    update();
}

void FlatButton::setHoverColor(const QColor &color)
{
    m_hover = color;
    update();
}

QColor FlatButton::currentColor() const
{
    if (isDown())
        return WindowLook::pressed();
    if (m_hovered && isEnabled())
        return m_hover;
    return WindowLook::background();
}

QSize FlatButton::sizeHint() const
{
    return QSize(110, 28);
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(200, 198, 185), 1));
    p.setBrush(currentColor());
    p.drawRoundedRect(frame, 3, 3);

    const int pad = 6;
    QRect content = rect().adjusted(pad, 2, -pad, -2);
    if (!m_picture.isNull()) {
        const QSize ps = m_picture.deviceIndependentSize().toSize().boundedTo(content.size());
        const int y = content.top() + (content.height() - ps.height()) / 2;
        if (text().isEmpty()) {
            const int x = content.left() + (content.width() - ps.width()) / 2;
            p.drawPixmap(QRect(QPoint(x, y), ps), m_picture);
        } else if (m_pictureRight) {
            p.drawPixmap(QRect(QPoint(content.right() - ps.width() + 1, y), ps), m_picture);
            content.setRight(content.right() - ps.width() - pad);
        } else {
            p.drawPixmap(QRect(QPoint(content.left(), y), ps), m_picture);
            content.setLeft(content.left() + ps.width() + pad);
        }
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? WindowLook::darkText() : QColor(160, 160, 160));
        p.setFont(font());
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
