// Starts the configurator as the program does, waits until its main window is
// on the screen with every dialog created, and quits. Argument: program folder.
#include "app/UVelcaroneFirmWare.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UiFont::Install();
    TFVelcaroneFirmWare window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.Create_Dialogs();
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed())
            app.quit();
    });
    poll.start(0);
    return app.exec();
}
