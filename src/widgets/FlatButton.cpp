/*
 * Paints a flat button without the style: a rounded frame filled with the colour currentColor()
 * picks, the picture and caption, and a focus frame on top. The enter, leave and hide events keep
 * the hover flag that painting reads, and each setter calls update() so the next paint shows the
 * change. Enter on a focused button clicks it, while clickDefault lets a window pass Enter to its
 * default button.
 */
#include "widgets/FlatButton.h"

#include "widgets/WindowLook.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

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
    // Pressed wins over hover, and a disabled button under the mouse keeps the plain background.
    if (isDown())
        return WindowLook::pressed();
    if (m_hovered && isEnabled())
        return m_hover;
    return WindowLook::background();
}

void FlatButton::setDefault(bool isDefault)
{
    m_default = isDefault;
    update();
}

bool FlatButton::clickDefault(QWidget *window)
{
    // findChildren searches all descendants, so a default button inside a nested panel is found
    // too. The first match in its order is the one clicked.
    const QList<FlatButton *> buttons = window->findChildren<FlatButton *>();
    for (FlatButton *button : buttons) {
        if (button->isDefault() && button->isEnabled() && button->isVisibleTo(window)) {
            button->click();
            return true;
        }
    }
    return false;
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out KeypadModifier lets the keypad's Enter count, while Enter with Shift, Ctrl or
    // Alt goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

int FlatButton::captionRoom() const
{
    constexpr int Pad = 6;
    int room = width() - 2 * Pad;
    if (!m_picture.isNull()) {
        // Example: a width of 110 gives 98; a 16-pixel picture then takes 16 plus a 6-pixel gap,
        // leaving 76. The picture is capped at the room, so it never counts wider than that.
        const int pictureWidth = std::min(m_picture.deviceIndependentSize().toSize().width(), room);
        room -= pictureWidth + Pad;
    }
    return room;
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

void FlatButton::hideEvent(QHideEvent *event)
{
    // No update() is needed here, since the button is hidden and is painted afresh when shown.
    m_hovered = false;
    QAbstractButton::hideEvent(event);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving half a pixel inwards puts the 1-pixel pen on pixel centres, so the antialiased
    // outline stays sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_default ? QColor(120, 118, 105) : QColor(200, 198, 185), 1));
    p.setBrush(currentColor());
    p.drawRoundedRect(frame, 3, 3);

    const int pad = 6;
    QRect content = rect().adjusted(pad, 2, -pad, -2);
    if (!m_picture.isNull()) {
        // The picture is only ever shrunk to fit the content area, never enlarged, and it is
        // centred vertically.
        const QSize ps = m_picture.deviceIndependentSize().toSize().boundedTo(content.size());
        const int y = content.top() + (content.height() - ps.height()) / 2;
        if (text().isEmpty()) {
            const int x = content.left() + (content.width() - ps.width()) / 2;
            p.drawPixmap(QRect(QPoint(x, y), ps), m_picture);
        } else if (m_pictureRight) {
            p.drawPixmap(QRect(QPoint(content.right() - ps.width() + 1, y), ps), m_picture);
            // The caption's rectangle loses the picture's width plus the 6-pixel gap, on whichever
            // side the picture takes.
            content.setRight(content.right() - ps.width() - pad);
        } else {
            p.drawPixmap(QRect(QPoint(content.left(), y), ps), m_picture);
            content.setLeft(content.left() + ps.width() + pad);
        }
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? WindowLook::darkText() : QColor(160, 160, 160));
        p.setFont(font());
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) {
        // A solid frame in the focus colour: clearly visible on every
        // background the button takes (normal, hover, pressed).
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 90, 190), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(2, 2, -3, -3), 2, 2);
    }
}
