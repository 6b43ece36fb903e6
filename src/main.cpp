#include "foundation/InstallPaths.h"
#include "foundation/DataLocations.h"
#include "foundation/NetworkModule.h"
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "shell/MainWindow.h"
#include "widgets/LanguageInstaller.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QIcon>

namespace {

// The program's icon in the sizes the resource holds (the installed icon's PNGs).
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/qx7240-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(InstallPaths::applicationId());
    QApplication::setWindowIcon(applicationIcon());
    UiFont::install();
    WindowLook::install();  // before any window: the desktop's theme must not show through

    // Everything the windows share lives here, for the whole run.
    Session session(DataLocations::forCurrentUser(QCoreApplication::applicationDirPath()));
    MessageService messages(&session.texts());
    LanguageInstaller qtTexts(session);  // Qt's own dialogs follow the language
    Pictures pictures;
    LinkOpener links;
    // Loaded at the first datagram or version check, not at start-up.
    NetworkModule network(NetworkModule::defaultFolders(QCoreApplication::applicationDirPath()));

    MainWindow mainWindow(WindowContext(session, messages, pictures, links, network));
    mainWindow.createDialogs();
    mainWindow.show();
    return app.exec();
}
