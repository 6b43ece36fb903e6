/*
 * Makes the plain controls a dialog places by hand. Each function creates the widget as a child of
 * parent, which then owns it, sets its object name and places it at a point or in a rectangle.
 */
#include "widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Controls {

QLabel *label(QWidget *parent, const QString &name, QPoint at, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // QRect() has width and height 0, so it fails isValid(). Any rectangle with a zero or negative
    // side is skipped here as well.
    if (geometry.isValid())
        edit->setGeometry(geometry);
    return edit;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, QPoint at)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->move(at);
    return box;
}

QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    if (geometry.isValid())
        combo->setGeometry(geometry);
    return combo;
}

}  // namespace Controls
