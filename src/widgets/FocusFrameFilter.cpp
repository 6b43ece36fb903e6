/*
 * Swallows a widget's focus-in and focus-out events when they come only from window activation and
 * the keyboard has not moved focus in that window. Every other event passes on.
 */
#include "widgets/FocusFrameFilter.h"

#include <QFocusEvent>
#include <QWidget>

void FocusFrameFilter::install(QWidget *widget)
{
    widget->installEventFilter(new FocusFrameFilter(widget));
}

bool FocusFrameFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    return widget && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason
           && !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}
