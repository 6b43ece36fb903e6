// Starts the configurator as the program does, waits until its main window is
// on the screen with every dialog created, and quits.
// Arguments: [program folder] [--stages: print time and memory of each stage]
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "shell/MainWindow.h"
#include "widgets/LanguageInstaller.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

QElapsedTimer clock_;
bool stages = false;

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void stage(const char *name)
{
    if (stages)
        std::fprintf(stderr, "%-8s %5lld ms %7ld KiB\n", name, clock_.elapsed(), residentKiB());
}

}  // namespace

int main(int argc, char *argv[])
{
    clock_.start();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    stages = args.contains(QStringLiteral("--stages"));
    QString folder;
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("--")))
            folder = a;
    }
    stage("app");
    UiFont::install();
    WindowLook::install();
    stage("font");
    Session session(Workspace(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder));
    MessageService messages(&session.texts());
    LanguageInstaller qtTexts(session);
    Pictures pictures;
    LinkOpener links;
    MainWindow window(WindowContext(session, messages, pictures, links));
    stage("main");
    window.createDialogs();
    stage("dialogs");
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            stage("shown");
            app.quit();
        }
    });
    poll.start(0);
    return app.exec();
}
