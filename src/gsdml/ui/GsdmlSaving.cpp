/*
 * Runs the save flow for the GSDML file: a save dialog that starts in the project folder, an
 * overwrite question, then the write. A failed write is reported in a box. Only the folder the
 * user picks is used; the file always gets the given name.
 */
#include "gsdml/ui/GsdmlSaving.h"

#include "gsdml/GsdmlTexts.h"
#include "gsdml/GsdmlWriter.h"
#include "widgets/MessageService.h"
#include "widgets/WindowContext.h"

#include <QFileInfo>

bool saveGsdmlFile(const WindowContext &context, QWidget *parent, const QString &fileName)
{
    const std::optional<Project> &project = context.session().project();
    if (!project)
        return false;
    MessageService &messages = context.messages();
    // A filter separates its patterns by blanks; '?' stands for a blank.
    QString pattern = fileName;
    // For example, "a b.xml" becomes "a?b.xml", which stays one pattern and still matches the
    // name.
    pattern.replace(QLatin1Char(' '), QLatin1Char('?'));
    const QString chosen = messages.saveFileName(parent, context.text(GsdmlTexts::WindowTitle),
                                                 project->folder(), fileName,
                                                 QStringLiteral("PROFINET XML (*.xml) (%1)").arg(pattern));
    if (chosen.isEmpty())
        return false;
    // Only the folder is kept from the choice, so a name the user typed is ignored.
    const QString target = QFileInfo(chosen).absolutePath() + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(target) && !messages.ask(parent, context.text(GsdmlTexts::OverwriteQuestion)))
        return false;
    QString error;
    if (!writeGsdmlFile(*project, target, &error)) {
        messages.error(parent, context.text(GsdmlTexts::WriteFailed) + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}
