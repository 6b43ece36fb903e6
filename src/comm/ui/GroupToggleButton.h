#pragma once

#include <QAbstractButton>

// The small 11 x 11 button in a group's caption line that collapses the
// group (a minus) or expands it again (a plus).
class GroupToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Sign { Minus, Plus };
    GroupToggleButton(const QString &name, Sign sign, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Sign m_sign;
    bool m_hovered = false;
};
