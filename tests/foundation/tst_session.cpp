/*
 * Tests the Session and the Workspace and Project path types it builds on. A Workspace maps one
 * root folder to fixed subfolders and a settings file, and a Project maps one project folder to
 * the files inside it. A Session joins a Workspace with the settings read from it. The tests drive
 * a Session through restoring the stored project, saving settings and loading a language, and
 * check the signals it emits along the way. Each test that touches the disk works in its own
 * temporary folder, so no state is shared between runs.
 */
#include "foundation/Session.h"
#include "foundation/VersionCheck.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The session holds the run's state; these check what it derives from the
// folders and the settings file on its own.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void folders();
    void projectFiles();
    void restoreProject_data();
    void restoreProject();
    void saveSettingsNamesTheActiveProject();
    void languageSignal();
};

void TestSession::folders()
{
    // Paths are built only by joining names onto the root, so none of these folders has to exist;
    // only createFolders touches the disk.
    const Workspace w(QStringLiteral("/opt/qx"));
    QCOMPARE(w.masterFolder(), QStringLiteral("/opt/qx/MASTER"));
    QCOMPARE(w.projectsFolder(), QStringLiteral("/opt/qx/PROJECTS"));
    QCOMPARE(w.languageFolder(), QStringLiteral("/opt/qx/LANGUAGE"));
    QCOMPARE(w.settingsFile(), QStringLiteral("/opt/qx/Velcaro.xml"));
    QCOMPARE(w.projectFolder(QStringLiteral("line3")), QStringLiteral("/opt/qx/PROJECTS/line3"));

    QTemporaryDir dir;
    const Workspace real(dir.path());
    QVERIFY(real.createFolders());
    QVERIFY(real.createFolders());  // folders already there are fine
    QVERIFY(QFileInfo(real.masterFolder()).isDir());
    // The root sits below a folder that does not exist, and createFolders is expected to fail
    // rather than build the missing parents.
    QVERIFY(!Workspace(dir.filePath(QStringLiteral("missing/deeper"))).createFolders());
}

void TestSession::projectFiles()
{
    // The trailing slash is dropped, so the folder comes back without it and the name is the last
    // path part, line3.
    const Project p = Project::fromFolder(QStringLiteral("/data/PROJECTS/line3/"));
    QCOMPARE(p.name(), QStringLiteral("line3"));
    QCOMPARE(p.folder(), QStringLiteral("/data/PROJECTS/line3"));
    QCOMPARE(p.parameterFile(), QStringLiteral("/data/PROJECTS/line3/ParGen.xml"));
    QCOMPARE(p.accessFile(), QStringLiteral("/data/PROJECTS/line3/ModbusM_SetAccess.xml"));
    QCOMPARE(p.binFolder(), QStringLiteral("/data/PROJECTS/line3/bin"));
}

void TestSession::restoreProject_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("restored");
    QTest::newRow("existing project") << "line3" << true;
    QTest::newRow("deleted project") << "gone" << false;
    // An empty name, a name that climbs out with .., and . (the projects folder itself) are all
    // refused, even though the outside folder really exists.
    QTest::newRow("no project") << "" << false;
    QTest::newRow("path outside the projects") << "../outside" << false;
    QTest::newRow("dot") << "." << false;
}

void TestSession::restoreProject()
{
    QFETCH(QString, stored);
    QFETCH(bool, restored);
    QTemporaryDir dir;
    Session session{Workspace(dir.path())};
    QVERIFY(session.workspace().createFolders());
    // Only line3 is created under the projects folder; outside is made beside the workspace
    // folders, so the ../outside row points at a real folder.
    QVERIFY(QDir().mkpath(session.workspace().projectFolder(QStringLiteral("line3"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
    session.settings().projectName = stored;
    QSignalSpy changed(&session, &Session::projectChanged);
    QCOMPARE(session.restoreProject(), restored);
    QCOMPARE(session.hasProject(), restored);
    // projectChanged fires once whether or not the project was restored, so listeners also hear
    // about the change to no project.
    QCOMPARE(changed.size(), 1);
    if (restored)
        QCOMPARE(session.project()->folder(), session.workspace().projectFolder(stored));
}

void TestSession::saveSettingsNamesTheActiveProject()
{
    QTemporaryDir dir;
    Session session{Workspace(dir.path())};
    // No folders are created here: saving writes only the settings file at the workspace root, and
    // it must replace the stale name with the active project's name.
    session.settings().projectName = QStringLiteral("stale");
    session.setProject(session.projectNamed(QStringLiteral("line3")));
    QString error;
    QVERIFY(session.saveSettings(&error));
    QCOMPARE(readSettings(session.workspace().settingsFile()).projectName, QStringLiteral("line3"));

    // Clearing the project must also clear the stored name, so the next start restores nothing.
    session.setProject(std::nullopt);
    QVERIFY(session.saveSettings(&error));
    QVERIFY(readSettings(session.workspace().settingsFile()).projectName.isEmpty());

    // A workspace whose root does not exist cannot hold the settings file, so saving fails and
    // fills in the error text.
    Session nowhere{Workspace(dir.filePath(QStringLiteral("missing")))};
    QVERIFY(!nowhere.saveSettings(&error));
    QVERIFY(!error.isEmpty());
}

void TestSession::languageSignal()
{
    QTemporaryDir dir;
    Session session{Workspace(dir.path())};
    QCOMPARE(session.versionServer(), VersionCheck::makerServerUrl());
    QSignalSpy changed(&session, &Session::languageChanged);
    // The language folder is never created, yet loading still emits languageChanged once and fills
    // the text table.
    session.loadLanguage();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(session.text(0), QStringLiteral("Begin"));
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
