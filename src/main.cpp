#include "shell/MainWindow.h"
#include "widgets/UiFont.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    UiFont::Install();
    MainWindow mainWindow;
    mainWindow.createDialogs();
    mainWindow.show();
    return app.exec();
}
