#include "widgets/AccessibleNames.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace AccessibleNames {

QString fromCaption(const QString &caption)
{
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    name.replace(QStringLiteral("&&"), QStringLiteral("&"));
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
