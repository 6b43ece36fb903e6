#pragma once

#include <QObject>

// Spares a widget the repaint a focus change brings when the focus only
// came or went with its window's activation and the keyboard has not moved
// the focus in that window. The style draws no focus frame then (Fusion
// draws one only after keyboard navigation), so nothing on the widget
// changes. Meant for widgets whose focus events do nothing but repaint,
// such as a tab bar; never for editors, whose focus starts a cursor.
// Set Access's first focus widget is its tab bar: repainting it just after
// the first painting made the showing wait once more for the display.
class FocusFrameFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Filters widget's focus events; the filter belongs to the widget.
    static void install(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
