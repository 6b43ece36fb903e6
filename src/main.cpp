#include "app/UVelcaroneFirmWare.h"
#include "platform/UiFont.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    UiFont::Install();
    TFVelcaroneFirmWare mainWindow;
    mainWindow.Create_Dialogs();
    mainWindow.show();
    return app.exec();
}
