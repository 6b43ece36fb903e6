#pragma once

#include <QDialog>

class FlatButton;
class QLabel;

// The common frame of the dialogs: window background and font, a title
// panel 69 pixels high (the product code and, under it, the description) and a button panel 40 pixels high at the bottom. Both
// panels follow the dialog's width; buttons may keep to the right edge.
class FramedDialog : public QDialog {
    Q_OBJECT
public:
    // clientSize: the client area; a fixed-size dialog cannot be resized.
    FramedDialog(QWidget *parent, const QString &objectName, QSize clientSize, bool fixedSize);

    // Adds a 110 x 28 flat button to the button panel at (left, 6).
    FlatButton *addPanelButton(const QString &name, int left, bool keepRight = false);

    // The title panel's second line, under the product code.
    void setDescription(const QString &text);
    // For a dialog that places its buttons on its own.
    void hideButtonPanel();

    // Top and height of the area between the two panels.
    QRect bodyRect() const;

    // A dialog's controls are made at its first showing, so that start-up
    // makes only the frames of the dialogs. Builds them now if not yet done
    // (for a caller that fills the dialog before showing it).
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    void setVisible(bool visible) override;

protected:
    // Makes the dialog's controls; called once, by ensureBuilt(). A dialog
    // whose retranslate() runs before then sets its texts at the end of this.
    virtual void buildBody() {}
    // Called as the first showing begins, just before buildBody(): a dialog
    // may start reading, on other threads, what it will show, while its
    // controls are built.
    virtual void beginFirstShowing() {}

    void resizeEvent(QResizeEvent *event) override;
    // Keeps a resizable dialog within the free area of its screen.
    void showEvent(QShowEvent *event) override;
    // Enter and Return press the default flat button (FlatButton::setDefault).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutPanels();
    void fitToScreen();
    struct Anchored {
        FlatButton *button;
        int rightMargin;
    };
    QWidget *m_titlePanel = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QList<Anchored> m_rightButtons;
    QSize m_designSize;
    bool m_built = false;
};
