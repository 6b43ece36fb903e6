#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "shell/MainWindow.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    UiFont::install();

    // Everything the windows share lives here, for the whole run.
    Session session(Workspace(QCoreApplication::applicationDirPath()));
    MessageService messages(&session.texts());
    Pictures pictures;
    LinkOpener links;

    MainWindow mainWindow(WindowContext(session, messages, pictures, links));
    mainWindow.createDialogs();
    mainWindow.show();
    return app.exec();
}
