// language_screens: shows every window of the configurator in one language
// and grabs it into OUT_DIR/<Language>-<window>.png, and lists the captions
// that do not fit their controls (buttons, check boxes, labels leaving their
// window, tab captions, grid column titles). Exit status 1 when one is cut.
// Usage (on a real X display, e.g. xvfb-run):
//   language_screens OUT_DIR LANGUAGES_DIR LANGUAGE
// Nothing is sent anywhere; the Advance Functions page is drawn without
// being opened, so it binds no port.

#include "foundation/ProjectFolders.h"
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "platform/qtnetwork/QtNetworkServices.h"
#include "shell/MainWindow.h"
#include "widgets/FlatButton.h"
#include "widgets/LanguageInstaller.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// Runs a local event loop for ms milliseconds, until the single-shot timer quits it, so pending
// show, layout and paint events are handled before a grab.
void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
}

// The captions of window that do not fit; each as "window: control: text".
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    const QString name = window->objectName();
    for (FlatButton *b : window->findChildren<FlatButton *>()) {
        // Measures the drawn width of the caption with the & mnemonic markers removed, since they
        // are not drawn, and compares it with the room the button reports through captionRoom().
        if (!b->text().isEmpty() && b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) > b->captionRoom())
            cut << QStringLiteral("%1: %2: \"%3\"").arg(name, b->objectName(), b->text());
    }
    for (QCheckBox *c : window->findChildren<QCheckBox *>()) {
        // A check box whose size hint is wider than its actual width cannot show its whole
        // caption.
        if (!c->text().isEmpty() && c->sizeHint().width() > c->width())
            cut << QStringLiteral("%1: %2: \"%3\"").arg(name, c->objectName(), c->text());
    }
    for (QLabel *l : window->findChildren<QLabel *>()) {
        // Word-wrapped labels are skipped because they grow downwards rather than sideways; so are
        // empty labels, labels hidden within the window and labels without a parent.
        if (l->text().isEmpty() || l->wordWrap() || !l->isVisibleTo(window) || !l->parentWidget())
            continue;
        // Uses the larger of the label's width and its hint. For example, a label at x 300 that is
        // 120 wide inside a parent 400 wide reaches 420 > 400 and is reported, even when its own
        // width is enough.
        const int right = l->x() + std::max(l->width(), l->sizeHint().width());
        // Allows one pixel of slack between the hint and the width.
        if (l->sizeHint().width() > l->width() + 1 || right > l->parentWidget()->width())
            cut << QStringLiteral("%1: %2: \"%3\"").arg(name, l->objectName(), l->text());
    }
    for (QTabBar *bar : window->findChildren<QTabBar *>()) {
        // A tab bar shows its scroll buttons only when its tabs exceed its width. The first
        // visible one reports the bar once and stops.
        for (QToolButton *scroll : bar->findChildren<QToolButton *>()) {
            if (scroll->isVisibleTo(bar)) {
                cut << QStringLiteral("%1: tabs of %2 do not fit").arg(name, bar->parentWidget()->objectName());
                break;
            }
        }
    }
    // Only the horizontal headers of table views are checked; other item views are skipped.
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        auto *table = qobject_cast<QTableView *>(view);
        if (!table)
            continue;
        QHeaderView *header = table->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
            // Hidden columns are skipped. Eight pixels are added for the section's margins, so a
            // 95-pixel title in a 100-pixel column gives 103 > 100 and is reported.
            if (!header->isSectionHidden(c) && header->fontMetrics().horizontalAdvance(title) + 8 > header->sectionSize(c))
                cut << QStringLiteral("%1: %2 column %3: \"%4\"").arg(name, table->objectName()).arg(c).arg(title);
        }
    }
    return cut;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UiFont::install();
    const QStringList args = QApplication::arguments();
    // Exactly three arguments after the program name. Status 2 keeps a usage error apart from
    // status 1, which means a caption is cut.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: language_screens OUT_DIR LANGUAGES_DIR LANGUAGE\n");
        return 2;
    }
    const QString outDir = args.at(1);
    const QString language = args.at(3);
    // The workspace is rooted in a temporary folder that is removed when this object is destroyed
    // at the end of main.
    QTemporaryDir program;
    Session session{Workspace(program.path())};
    session.workspace().createFolders();
    // Copies each file of LANGUAGES_DIR into the workspace's language folder and makes the copy
    // readable and writable by its owner. Copy results are not checked.
    for (const QString &file : QDir(args.at(2)).entryList(QDir::Files)) {
        const QString target = session.workspace().languageFolder() + QLatin1Char('/') + file;
        QFile::copy(args.at(2) + QLatin1Char('/') + file, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    ProjectFolders::createProject(session.workspace().projectsFolder(), QStringLiteral("line3"));
    session.settings().language = language;
    session.settings().projectName = QStringLiteral("line3");

    MessageService messages(&session.texts());
    LanguageInstaller qtTexts(session);
    Pictures pictures;
    LinkOpener links;
    QtNetworkServices network;
    links.setHandler([](const QString &) { return true; });
    // createDialogs makes the dialogs children of the main window, which is where the loop below
    // finds them.
    MainWindow main(WindowContext(session, messages, pictures, links, network));
    main.createDialogs();
    // The main window read the (empty) settings at its start: choose now.
    session.settings().language = language;
    session.settings().projectName = QStringLiteral("line3");
    session.loadLanguage();
    session.restoreProject();
    main.show();
    // Gives the shown main window time to lay out and paint before the first grab.
    settle(300);

    QStringList cut;
    // Each grab saves OUT_DIR/<Language>-<name>.png, adds that window's cut captions to cut and
    // prints progress. A failed save goes unnoticed.
    const auto grab = [&](QWidget *w, const QString &name) {
        w->grab().save(QStringLiteral("%1/%2-%3.png").arg(outDir, language, name));
        cut << cutCaptions(w);
        say(QStringLiteral("grabbed %1").arg(name));
    };
    grab(&main, QStringLiteral("main"));

    // Only direct children are taken, so dialogs nested inside other widgets are not visited.
    const QList<QDialog *> dialogs = main.findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    for (QDialog *dialog : dialogs) {
        const QString name = dialog->objectName();
        if (name == QLatin1String("TFAdvanceFunctions")) {
            // Applies the style without showing the dialog, so the grab renders it with its proper
            // look.
            dialog->ensurePolished();
            grab(dialog, name);  // drawn, not opened: no port is bound
            continue;
        }
        dialog->show();
        settle();
        grab(dialog, name);
        const QList<QTabWidget *> tabs = dialog->findChildren<QTabWidget *>();
        for (QTabWidget *tabWidget : tabs) {
            // Index 0 is skipped because the grab above covers the page shown on opening. Each
            // other visible tab is saved as -tabN, with N counting from 1, so index 2 gives -tab3.
            for (int i = 1; i < tabWidget->count(); ++i) {
                if (!tabWidget->isTabVisible(i))
                    continue;
                tabWidget->setCurrentIndex(i);
                settle(50);
                grab(dialog, name + QStringLiteral("-tab%1").arg(i + 1));
            }
            // Returns each tab widget to its first page before the dialog is hidden.
            tabWidget->setCurrentIndex(0);
        }
        dialog->hide();
    }

    // The language question, a real box with the table's texts.
    QTimer::singleShot(300, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            grab(box, QStringLiteral("question"));
            box->close();
        }
    });
    messages.show(&main, MessageService::Icon::Confirmation, MessageService::Buttons::YesNo,
                  session.text(67) + language + session.text(68) + QStringLiteral("English") + session.text(69),
                  session.text(2225));

    for (const QString &line : cut)
        say(QStringLiteral("CUT %1").arg(line));
    // Status 0 when nothing is cut, 1 otherwise.
    return cut.isEmpty() ? 0 : 1;
}
