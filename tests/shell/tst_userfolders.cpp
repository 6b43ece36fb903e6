// The configurator run by an ordinary user from a program folder it cannot
// write (as a package installs it): projects and settings go to the user's
// XDG folders, a restart restores the project, and folders that cannot be
// made ready are named at start-up.

#include "FindPart.h"
#include "OrdinaryUser.h"

#include "foundation/DataLocations.h"
#include "platform/LinkOpener.h"
#include "platform/qtnetwork/QtNetworkServices.h"
#include "shell/MainWindow.h"
#include "shell/ShellTexts.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/WindowContext.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A read-only program folder and the user's homes, in one temporary folder.
struct UserSetup {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("usr/bin"));
    QString config = root.filePath(QStringLiteral("home/.config"));
    QString data = root.filePath(QStringLiteral("home/.local/share"));
    QString shipped = root.filePath(QStringLiteral("usr/share/qx7240"));

    UserSetup()
    {
        QDir().mkpath(program);
        QDir().mkpath(root.filePath(QStringLiteral("home")));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~UserSetup() { QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    Workspace workspace() const { return DataLocations::choose(program, config, data, shipped); }
};

// One run of the program: session, window services and main window.
struct Run {
    explicit Run(const Workspace &workspace)
        : session(workspace)
        , messages(&session.texts())
    {
        messages.setTestMode(true);
        window = std::make_unique<MainWindow>(WindowContext(session, messages, pictures, links, network));
        window->createDialogs();
    }
    Session session;
    MessageService messages;
    Pictures pictures;
    LinkOpener links;
    QtNetworkServices network;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

class TstUserFolders : public QObject {
    Q_OBJECT
private slots:
    void projectAndSettingsInUserFolders();
    void unusableFolderIsReported();
    void mainWindowIsCentred();
};

void TstUserFolders::projectAndSettingsInUserFolders()
{
    UserSetup setup;
    const Workspace workspace = setup.workspace();
    QVERIFY(!workspace.isPortable());
    {
        Run first(workspace);
        QCOMPARE(first.messages.takeRecords().size(), 0);  // every folder could be made
        first.window->show();

        // New Configuration, as the user does it.
        bool typed = false;
        QTimer::singleShot(0, first.window.get(), [&] {
            auto *dialog = first.window->findChild<QDialog *>(QStringLiteral("TFNew_Project"));
            QTest::keyClicks(findPart<QLineEdit>(dialog, QStringLiteral("E_New_Proj")), QStringLiteral("line3"));
            QTest::mouseClick(findPart<FlatButton>(dialog, QStringLiteral("Btn_OK")), Qt::LeftButton);
            typed = true;
        });
        QTest::mouseClick(findPart<FlatButton>(first.window.get(), QStringLiteral("Btn_New")), Qt::LeftButton);
        QVERIFY(typed);
        QCOMPARE(first.messages.takeRecords().size(), 0);
        QVERIFY(first.session.hasProject());
        first.window->close();  // saves the settings
        QCOMPARE(first.messages.takeRecords().size(), 0);
    }

    QVERIFY(QFileInfo(setup.data + QStringLiteral("/qx7240/PROJECTS/line3/bin")).isDir());
    QVERIFY(QFileInfo(setup.config + QStringLiteral("/qx7240/Velcaro.xml")).isFile());
    QCOMPARE(readSettings(setup.config + QStringLiteral("/qx7240/Velcaro.xml")).projectName,
             QStringLiteral("line3"));
    QCOMPARE(QDir(setup.program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The next start finds the same folders and opens the project again.
    Run second(setup.workspace());
    QVERIFY(second.session.hasProject());
    QCOMPARE(second.session.project()->folder(), setup.data + QStringLiteral("/qx7240/PROJECTS/line3"));
    QCOMPARE(findPart<QLabel>(second.window.get(), QStringLiteral("L_Name_Conf_L2"))->text(),
             QStringLiteral("line3"));
}

void TstUserFolders::unusableFolderIsReported()
{
    UserSetup setup;
    // The configuration home is a file: no folder can be made in it.
    QFile config(setup.config);
    QVERIFY(QDir().mkpath(QFileInfo(setup.config).path()));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.close();

    Run run(setup.workspace());
    const QList<MessageService::Record> records = run.messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    const QString text = records.at(0).text;
    QVERIFY2(text.startsWith(run.session.text(ShellTexts::FoldersUnusable)), qPrintable(text));
    QVERIFY2(text.contains(run.session.text(ShellTexts::FolderNotCreated)
                               .arg(setup.config + QStringLiteral("/qx7240"))),
             qPrintable(text));
    // The data folders were made all the same.
    QVERIFY(!text.contains(setup.data));
}

void TstUserFolders::mainWindowIsCentred()
{
    UserSetup setup;
    Run run(setup.workspace());
    run.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
    const QRect available = run.window->screen()->availableGeometry();
    const QPoint offset = run.window->frameGeometry().center() - available.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 off centre").arg(offset.x()).arg(offset.y())));
}

int main(int argc, char *argv[])
{
    if (!becomeOrdinaryUser()) {
        qCritical("cannot run as an ordinary user");
        return 1;
    }
    QApplication app(argc, argv);
    TstUserFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userfolders.moc"
