#include "gsdml/ui/GsdmlSaving.h"

#include "foundation/UComon.h"
#include "gsdml/GsdmlWriter.h"
#include "widgets/MessageService.h"

#include <QFileInfo>

bool saveGsdmlFile(QWidget *parent, const QString &name)
{
    // A filter separates its patterns by blanks; '?' stands for a blank.
    QString pattern = name;
    pattern.replace(QLatin1Char(' '), QLatin1Char('?'));
    const QString chosen = MessageService::saveFileName(
        parent, UComon::Text(188), UComon::pathProject, name,
        QStringLiteral("PROFINET XML (*.xml) (%1)").arg(pattern));
    if (chosen.isEmpty())
        return false;
    const QString target = QFileInfo(chosen).absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(target) && !MessageService::Ask(parent, UComon::Text(196)))
        return false;
    QString error;
    if (!Gsdml::writeGsdml(target, &error)) {
        MessageService::Error(parent, QStringLiteral("Error! The PROFINET XML file was not written.\n%1").arg(error));
        return false;
    }
    return true;
}
