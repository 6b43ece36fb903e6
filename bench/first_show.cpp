// The first showing of every dialog of the main window, each in a fresh
// process state: the main window is made as the program makes it, with a
// project whose request lists are both full (2 x 512 rows), then each dialog
// is shown once and the time from show() until it is on the screen and
// painted is printed ("ClassName ms"). The dialogs build their controls at
// this first showing, so it is the moment a user waits for.
// Usage: bench_first_show [DIALOG_CLASS]   (default: every dialog in turn)
// bench/first_show.sh runs it repeatedly and prints the medians.
#include "FullAccessTable.h"
#include "TestContext.h"

#include "access/AccessFile.h"
#include "shell/MainWindow.h"
#include "widgets/UiFont.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>

namespace {

void writeFullProject(TestContext &test)
{
    const Project project = test.session.projectNamed(QStringLiteral("Bench"));
    QDir().mkpath(project.folder());
    QString error;
    saveAccessFile(project.accessFile(), fullAccessTable(), &error);
    test.openProject(project.folder());
}

// Shows the dialog and waits until its window is exposed (the expose paints
// it) and the updates posted meanwhile are painted too.
double firstShowingMs(QDialog *dialog)
{
    QElapsedTimer timer;
    timer.start();
    dialog->show();
    for (int i = 0; i < 1000 && !(dialog->windowHandle() && dialog->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    dialog->hide();
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString only = QCoreApplication::arguments().value(1);
    UiFont::install();
    WindowLook::install();
    QTemporaryDir folder;
    TestContext test(folder.path());
    test.session.workspace().createFolders();
    writeFullProject(test);

    MainWindow window(test.context());
    window.createDialogs();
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
    }
    return 0;
}
