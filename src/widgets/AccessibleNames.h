#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// Accessible names for controls that no caption of their own names: the
// screen reader says the caption of the row they stand in. Set again by each
// window's retranslate, so the names follow the language.
namespace AccessibleNames {

// A caption as a name: no mnemonic marks, no blanks or colon at its ends.
QString fromCaption(const QString &caption);

// label names control (Alt + the label's mnemonic moves to it as well).
void nameByLabel(QLabel *label, QWidget *control);

// The controls of one row that a single caption names, e.g. the four boxes
// of an address: "IP ADDRESS 1" to "IP ADDRESS 4".
void nameRow(const QString &caption, const QList<QWidget *> &controls);

}  // namespace AccessibleNames
