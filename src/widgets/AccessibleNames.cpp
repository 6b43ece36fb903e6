#include "widgets/AccessibleNames.h"

#include <QLabel>
#include <QWidget>

namespace AccessibleNames {

QString fromCaption(const QString &caption)
{
    // A single & marks the mnemonic and goes; && stands for one &. (A plain
    // loop: a regular expression here would load and compile one at start-up.)
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            if (caption.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        name.append(caption.at(i));
    }
    name = name.trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

void nameByLabel(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(fromCaption(label->text()));
}

void nameRow(const QString &caption, const QList<QWidget *> &controls)
{
    const QString name = fromCaption(caption);
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls.at(i)->setAccessibleName(name + QLatin1Char(' ') + QString::number(i + 1));
}

}  // namespace AccessibleNames
