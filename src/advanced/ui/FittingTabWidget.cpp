#include "advanced/ui/FittingTabWidget.h"

#include "advanced/ui/FittingTabBar.h"

#include <QResizeEvent>

namespace {

// Left free beside the tabs, so that the last one never touches the edge.
constexpr int EdgeRoom = 2;

}  // namespace

FittingTabWidget::FittingTabWidget(QWidget *parent)
    : QTabWidget(parent)
    , m_bar(new FittingTabBar(this))
{
    setTabBar(m_bar);
}

void FittingTabWidget::resizeEvent(QResizeEvent *event)
{
    m_bar->setAvailableWidth(event->size().width() - EdgeRoom);
    QTabWidget::resizeEvent(event);
}
