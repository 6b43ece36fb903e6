#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// The flat picture button of every window: coloured like its background,
// highlighted on hover, orange while pressed, a picture beside a
// left-aligned caption. Its hint (tool tip) shows on hover.
class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget *parent = nullptr);
    FlatButton(const QString &name, const QRect &geometry, QWidget *parent);

    void setPicture(const QPixmap &picture);
    void setPictureRight(bool right);  // picture to the right of the caption
    void setHoverColor(const QColor &color);
    QColor currentColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_picture;
    QColor m_hover;
    bool m_pictureRight = false;
    bool m_hovered = false;
};
