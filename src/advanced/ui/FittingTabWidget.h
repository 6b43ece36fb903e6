#pragma once

#include <QTabWidget>

class FittingTabBar;

// A tab widget whose tab bar shows every caption whole in the widget's
// width (FittingTabBar).
class FittingTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit FittingTabWidget(QWidget *parent = nullptr);

    FittingTabBar *fittingTabBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FittingTabBar *m_bar;
};
