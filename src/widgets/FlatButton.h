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

    // The default button of its window takes Enter (see clickDefault) and
    // shows a darker frame. A focused button takes Enter itself.
    void setDefault(bool isDefault);
    bool isDefault() const { return m_default; }
    // Clicks the visible, enabled default button inside window; false when
    // there is none.
    static bool clickDefault(QWidget *window);

    QSize sizeHint() const override;
    // The width the caption is drawn in (beside the picture); a caption
    // wider than this is cut.
    int captionRoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A button hidden under the mouse (its dialog closed by it) gets no
    // leave event: it forgets the hover so that it is not drawn highlighted
    // when shown again.
    void hideEvent(QHideEvent *event) override;

private:
    QPixmap m_picture;
    QColor m_hover;
    bool m_pictureRight = false;
    bool m_default = false;
    bool m_hovered = false;
};
