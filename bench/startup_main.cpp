// Starts the configurator as the program does, waits until its main window is
// on the screen with every dialog created, and quits.
// Arguments: [program folder] [--stages: print time and memory of each stage]
#include "foundation/NetworkModule.h"
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "shell/MainWindow.h"
#include "widgets/LanguageInstaller.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// Started as the first step of main, so every stage time includes the construction of
// QApplication.
QElapsedTimer clock_;
bool stages = false;

// Resident set size from the VmRSS line of /proc/self/status: the text after the six-character
// prefix is trimmed and its first word parsed, e.g. "VmRSS:   51234 kB" gives 51234; 0 when the
// file cannot be opened or has no such line.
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

// Prints nothing unless --stages was given; times are cumulative from the clock's start, not per
// stage.
void stage(const char *name)
{
    if (stages)
        std::fprintf(stderr, "%-8s %5lld ms %7ld KiB\n", name, clock_.elapsed(), residentKiB());
}

// Marks the moment each dialog is born: a child's ChildAdded event reaches
// the main window as the dialog's base constructor runs, so the interval
// between two of them is one dialog's construction.
class DialogBirths : public QObject {
public:
    struct Birth {
        QObject *dialog;
        qint64 ns;
        long kib;
    };
    QList<Birth> births;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            births.append({static_cast<QChildEvent *>(event)->child(), clock_.nsecsElapsed(), residentKiB()});
        return QObject::eventFilter(watched, event);
    }

    // Each interval runs from one birth to the next recorded birth of any kind, and the last one
    // runs to endNs. A birth is skipped when the next birth is the same object, so a child
    // announced twice is timed from its last event; children that are not top-level widgets are
    // filtered only here, after construction has finished, and are left out.
    void print(qint64 endNs, long endKiB) const
    {
        for (int i = 0; i < births.size(); ++i) {
            const Birth &b = births[i];
            if (!b.dialog->isWidgetType() || !static_cast<QWidget *>(b.dialog)->isWindow()
                || (i + 1 < births.size() && births[i + 1].dialog == b.dialog))
                continue;
            const qint64 nextNs = i + 1 < births.size() ? births[i + 1].ns : endNs;
            const long nextKiB = i + 1 < births.size() ? births[i + 1].kib : endKiB;
            std::fprintf(stderr, "  %-26s %6.2f ms %+6ld KiB\n", b.dialog->metaObject()->className(),
                         double(nextNs - b.ns) / 1e6, nextKiB - b.kib);
        }
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    clock_.start();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    stages = args.contains(QStringLiteral("--stages"));
    QString folder;
    // The last argument not starting with -- is taken as the program folder.
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("--")))
            folder = a;
    }
    stage("app");
    UiFont::install();
    WindowLook::install();
    stage("font");
    Session session(Workspace(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder));
    stage("session");
    MessageService messages(&session.texts());
    LanguageInstaller qtTexts(session);
    stage("qt texts");
    Pictures pictures;
    LinkOpener links;
    NetworkModule network(NetworkModule::defaultFolders(QCoreApplication::applicationDirPath()));
    stage("pictures");
    MainWindow window(WindowContext(session, messages, pictures, links, network));
    stage("main");
    DialogBirths births;
    if (stages)
        window.installEventFilter(&births);
    window.createDialogs();
    stage("dialogs");
    if (stages) {
        // Removed before printing so later children are not recorded; the end point is the moment
        // createDialogs returned.
        window.removeEventFilter(&births);
        births.print(clock_.nsecsElapsed(), residentKiB());
    }
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            stage("shown");
            app.quit();
        }
    });
    // A zero-interval timer checks after each pass of the event loop until the window is exposed,
    // then stamps the shown stage and quits.
    poll.start(0);
    return app.exec();
}
