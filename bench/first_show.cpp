// The first showing of every dialog of the main window, each in a fresh
// process state: the main window is made as the program makes it, with a
// project whose request lists are both full (2 x 512 rows), then each dialog
// is shown once and the time from show() until it is on the screen and
// painted is printed ("ClassName ms"). The dialogs build their controls at
// this first showing, so it is the moment a user waits for. The network is
// the program's own: the plugin of the build, loaded by the first dialog
// that opens a socket (Advance Functions), which pays for loading it.
// Usage: bench_first_show [--no-project] [DIALOG_CLASS]
//   (default: every dialog in turn, with the full project open)
// bench/first_show.sh runs it repeatedly and prints the medians.
#include "FullAccessTable.h"

#include "access/AccessFile.h"
#include "foundation/NetworkModule.h"
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "shell/MainWindow.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>

namespace {

void openFullProject(Session &session)
{
    const Project project = session.projectNamed(QStringLiteral("Bench"));
    QDir().mkpath(project.folder());
    QString error;
    saveAccessFile(project.accessFile(), fullAccessTable(), &error);
    session.setProject(Project::fromFolder(project.folder()));
}

// Shows the dialog and waits until its window is exposed (the expose paints
// it) and the updates posted meanwhile are painted too. Not inlined, so a
// profiler can collect this function alone
// (valgrind --tool=callgrind --toggle-collect='*firstShowingMs*').
Q_NEVER_INLINE double firstShowingMs(QDialog *dialog)
{
    QElapsedTimer timer;
    timer.start();
    dialog->show();
    for (int i = 0; i < 1000 && !(dialog->windowHandle() && dialog->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void hideAgain(QDialog *dialog)
{
    dialog->hide();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool withProject = !args.removeAll(QStringLiteral("--no-project"));
    const QString only = args.value(0);
    UiFont::install();
    WindowLook::install();
    QTemporaryDir folder;
    Session session{Workspace(folder.path())};
    MessageService messages(&session.texts());
    messages.setTestMode(true);  // a box would wait for a click
    Pictures pictures;
    LinkOpener links;
    NetworkModule network({QStringLiteral(QX_NETWORK_PLUGIN_DIR)});
    session.workspace().createFolders();

    MainWindow window(WindowContext(session, messages, pictures, links, network));
    window.createDialogs();
    // After the window, as a user opens it: making the window restores the
    // project of the settings (none here).
    if (withProject)
        openFullProject(session);
    window.show();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    const QList<QDialog *> dialogs = window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    for (QDialog *dialog : dialogs) {
        const char *name = dialog->metaObject()->className();
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        std::printf("%s %.2f\n", name, firstShowingMs(dialog));
        std::fflush(stdout);
        hideAgain(dialog);
    }
    return 0;
}
