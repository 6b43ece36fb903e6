#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The plain controls every dialog places by hand: each gets its object name
// (tests and the user guide's screenshot tool find controls by it) and its
// place in one call.
namespace Controls {

QLabel *label(QWidget *parent, const QString &name, QPoint at, const QString &text = QString());
// An empty geometry leaves the place to a later layout pass.
QLineEdit *lineEdit(QWidget *parent, const QString &name, const QRect &geometry = QRect());
QCheckBox *checkBox(QWidget *parent, const QString &name, QPoint at = QPoint());
QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &geometry = QRect());

}  // namespace Controls
