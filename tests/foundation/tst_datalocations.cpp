// Where the configurator keeps its files: beside the program or in the
// user's XDG folders, the updater folder setting, folders that cannot be
// made ready, and languages read from the user's and the shipped folder.

#include "OrdinaryUser.h"
#include "foundation/DataLocations.h"
#include "foundation/LanguageFolders.h"
#include "foundation/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Puts the path in the failure message. On a failed open, QVERIFY2 returns from this helper only,
// so the calling test keeps running but is already marked failed. The file is closed when the
// QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Program folder, XDG homes and installation of one test, each in its own
// temporary folder.
struct Homes {
    // Declared before the path members so it is built first; their initialisers call
    // root.filePath. Deleting it at the end of the test removes the whole tree.
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("bin"));
    QString config = root.filePath(QStringLiteral("config"));
    QString data = root.filePath(QStringLiteral("data"));
    // Stands for the installation's shared data folder and is handed to DataLocations::choose as
    // such.
    QString shipped = root.filePath(QStringLiteral("share/qx7240"));

    Homes()
    {
        // The shipped LANGUAGE folder is made up front so tests can write installed language files
        // into it. Results of mkpath are not checked here.
        for (const QString &folder : {program, config, data, shipped + QStringLiteral("/LANGUAGE")})
            QDir().mkpath(folder);
    }
    // Which workspace comes back depends only on what the test has put into the program folder
    // before this call.
    Workspace choose() const { return DataLocations::choose(program, config, data, shipped); }
};

}  // namespace

// Each slot builds its own Homes, so no test sees files or permissions left by another.
class TstDataLocations : public QObject {
    Q_OBJECT
private slots:
    void portableOrPerUser_data();
    void portableOrPerUser();
    void updaterFolderSetting_data();
    void updaterFolderSetting();
    void prepareCreatesEveryFolder();
    void prepareNamesUnusableFolders();
    void languagesOfBothFolders();
};

// A writable program folder makes the workspace portable if it holds Velcaro.xml, a PROJECTS
// folder or a file named portable. A LANGUAGE folder alone, or PROJECTS as a plain file, does not
// count. A read-only program folder never gives a portable workspace, whatever it holds.
void TstDataLocations::portableOrPerUser_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("portable");
    QTest::newRow("writable, settings file") << "Velcaro.xml" << "" << true << true;
    QTest::newRow("writable, PROJECTS") << "" << "PROJECTS" << true << true;
    QTest::newRow("writable, portable file") << "portable" << "" << true << true;
    QTest::newRow("writable, empty") << "" << "" << true << false;
    QTest::newRow("writable, LANGUAGE only") << "" << "LANGUAGE" << true << false;
    QTest::newRow("writable, PROJECTS is a file") << "PROJECTS" << "" << true << false;
    QTest::newRow("read-only, settings file") << "Velcaro.xml" << "" << false << false;
    QTest::newRow("read-only, PROJECTS") << "" << "PROJECTS" << false << false;
    QTest::newRow("read-only, empty") << "" << "" << false << false;
}

void TstDataLocations::portableOrPerUser()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(bool, writable);
    QFETCH(bool, portable);
    Homes homes;
    // Every marker file gets the same contents, including the one named portable, so only the name
    // decides.
    if (!file.isEmpty())
        writeFile(homes.program + u'/' + file, "<Conf_Settings/>");
    if (!folder.isEmpty())
        QVERIFY(QDir(homes.program).mkdir(folder));
    // Owner may still list and enter the folder but not write to it. main drops to an ordinary
    // user first, because root ignores these permission bits.
    if (!writable)
        QVERIFY(QFile::setPermissions(homes.program, QFile::ReadOwner | QFile::ExeOwner));

    // The static test and the workspace built by choose must agree on every row.
    QCOMPARE(DataLocations::isPortable(homes.program), portable);
    const Workspace workspace = homes.choose();
    QCOMPARE(workspace.isPortable(), portable);
    QCOMPARE(workspace.programFolder(), homes.program);
    // Portable: everything sits under the program folder, the updater folder is the program folder
    // itself, and there is a single language folder.
    if (portable) {
        QCOMPARE(workspace.settingsFile(), homes.program + QStringLiteral("/Velcaro.xml"));
        QCOMPARE(workspace.projectsFolder(), homes.program + QStringLiteral("/PROJECTS"));
        QCOMPARE(workspace.masterFolder(), homes.program + QStringLiteral("/MASTER"));
        QCOMPARE(workspace.updaterFolder(), homes.program);
        QCOMPARE(workspace.languageFolders(), QStringList{homes.program + QStringLiteral("/LANGUAGE")});
    } else {
        QCOMPARE(workspace.settingsFile(), homes.config + QStringLiteral("/qx7240/Velcaro.xml"));
        QCOMPARE(workspace.projectsFolder(), homes.data + QStringLiteral("/qx7240/PROJECTS"));
        QCOMPARE(workspace.masterFolder(), homes.data + QStringLiteral("/qx7240/MASTER"));
        QCOMPARE(workspace.updaterFolder(), homes.data + QStringLiteral("/qx7240"));
        QCOMPARE(workspace.languageFolders(), (QStringList{homes.data + QStringLiteral("/qx7240/LANGUAGE"),
                                                           homes.shipped + QStringLiteral("/LANGUAGE")}));
    }
    // Write permission is given back so the temporary folder can delete its tree.
    QFile::setPermissions(homes.program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TstDataLocations::updaterFolderSetting_data()
{
    // "-" marks a missing file because empty bytes are a separate case: an empty file.
    QTest::addColumn<QByteArray>("content");  // "-" for no file
    QTest::addColumn<QString>("expected");    // empty: the default
    QTest::newRow("no file") << QByteArray("-") << QString();
    // Only an absolute path is taken. Blanks and a trailing slash are dropped, and only the first
    // line counts. A relative path or an empty file leaves the default.
    QTest::newRow("absolute path") << QByteArray("/opt/updater\n") << QStringLiteral("/opt/updater");
    QTest::newRow("blanks and more lines") << QByteArray("  /opt/updater/  \nsecond line\n")
                                           << QStringLiteral("/opt/updater");
    QTest::newRow("relative path") << QByteArray("updater\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TstDataLocations::updaterFolderSetting()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    Homes homes;
    const QString configFolder = homes.config + QStringLiteral("/qx7240");
    QVERIFY(QDir().mkpath(configFolder));
    // The setting is read from updater-folder in the per-user configuration folder.
    if (content != "-")
        writeFile(configFolder + QStringLiteral("/updater-folder"), content);

    const Workspace workspace = homes.choose();
    // Example: the bytes "  /opt/updater/  \nsecond line\n" give /opt/updater, so MASTER becomes
    // /opt/updater/MASTER. A rejected setting gives data/qx7240 and data/qx7240/MASTER.
    const QString folder = expected.isEmpty() ? homes.data + QStringLiteral("/qx7240") : expected;
    QCOMPARE(workspace.updaterFolder(), folder);
    QCOMPARE(workspace.masterFolder(), folder + QStringLiteral("/MASTER"));
    // Projects and settings stay where they are.
    QCOMPARE(workspace.projectsFolder(), homes.data + QStringLiteral("/qx7240/PROJECTS"));
}

void TstDataLocations::prepareCreatesEveryFolder()
{
    Homes homes;
    // An empty problem list from prepareFolders means every folder exists or was made.
    QVERIFY(QDir(homes.config).removeRecursively());  // parents are made too
    const Workspace workspace = homes.choose();
    QVERIFY(workspace.prepareFolders().isEmpty());
    for (const QString &folder : {workspace.configFolder(), workspace.projectsFolder(), workspace.languageFolder(),
                                  workspace.masterFolder()})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // A per-user workspace must leave the program folder empty.
    QCOMPARE(QDir(homes.program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Preparing must not write a probe file named x into the shipped language folder.
    QVERIFY(!QFileInfo::exists(workspace.shippedLanguageFolder() + QStringLiteral("/x")));
}

void TstDataLocations::prepareNamesUnusableFolders()
{
    Homes homes;
    // The configuration home cannot hold a new folder; the data folder
    // exists but cannot be written.
    QVERIFY(QFile::setPermissions(homes.config, QFile::ReadOwner | QFile::ExeOwner));
    // PROJECTS is made before the folder is locked, so it exists and is absent from the problem
    // list below.
    const QString dataFolder = homes.data + QStringLiteral("/qx7240");
    QVERIFY(QDir().mkpath(dataFolder + QStringLiteral("/PROJECTS")));
    QVERIFY(QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::ExeOwner));

    // Folders are turned into paths relative to the temporary root, tagged create or write, so the
    // comparison holds wherever the root lies. The list order is compared too: config, then the
    // data folder, then its LANGUAGE and MASTER.
    const QList<Workspace::Problem> problems = homes.choose().prepareFolders();
    QStringList seen;
    for (const Workspace::Problem &p : problems)
        seen << QStringLiteral("%1 %2").arg(QDir(homes.root.path()).relativeFilePath(p.folder),
                                            p.kind == Workspace::Problem::Kind::CannotCreate ? "create" : "write");
    QCOMPARE(seen, (QStringList{QStringLiteral("config/qx7240 create"), QStringLiteral("data/qx7240 write"),
                                QStringLiteral("data/qx7240/LANGUAGE create"),
                                QStringLiteral("data/qx7240/MASTER create")}));

    // A portable workspace whose program folder is gone names it.
    const QList<Workspace::Problem> gone =
        Workspace(homes.root.filePath(QStringLiteral("missing"))).prepareFolders();
    // Only the first problem is checked, and it must be the missing program folder.
    QVERIFY(!gone.isEmpty());
    QCOMPARE(gone.first().folder, homes.root.filePath(QStringLiteral("missing")));
    QVERIFY(gone.first().kind == Workspace::Problem::Kind::CannotCreate);

    // Permissions are restored so the temporary tree can be removed.
    QFile::setPermissions(homes.config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TstDataLocations::languagesOfBothFolders()
{
    Homes homes;
    const Workspace workspace = homes.choose();
    QVERIFY(workspace.prepareFolders().isEmpty());
    // The user's language folder is made by prepareFolders above; the shipped one exists from
    // Homes.
    const QString user = workspace.languageFolder();
    const QString shipped = workspace.shippedLanguageFolder();
    writeFile(shipped + QStringLiteral("/Deutsch.lng"), "STR0 = Anfang (shipped)\n");
    writeFile(shipped + QStringLiteral("/Italiano.lng"), "STR0 = Inizio\n");
    writeFile(user + QStringLiteral("/Deutsch.lng"), "STR0 = Anfang (own)\n");
    writeFile(user + QStringLiteral("/Klingon.lng"), "STR0 = Qapla\n");
    // Installed files cannot be written by the user and are listed all the same.
    for (const char *name : {"/Deutsch.lng", "/Italiano.lng"})
        QVERIFY(QFile::setPermissions(shipped + QLatin1String(name), QFile::ReadOwner | QFile::ReadOther));

    // Names from both folders are merged in sorted order, and Deutsch, present in both, appears
    // once.
    QCOMPARE(LanguageFolders::list(workspace.languageFolders()),
             (QStringList{QStringLiteral("Deutsch.lng"), QStringLiteral("Italiano.lng"),
                          QStringLiteral("Klingon.lng")}));
    // A file in the user's folder wins over the shipped file of the same name.
    QCOMPARE(LanguageFolders::folderOf(workspace.languageFolders(), QStringLiteral("Deutsch")), user);
    QCOMPARE(LanguageFolders::folderOf(workspace.languageFolders(), QStringLiteral("Italiano")), shipped);
    // A name that is a path gets an empty result, even though Klingon.lng exists in the user's
    // folder.
    QCOMPARE(LanguageFolders::folderOf(workspace.languageFolders(), QStringLiteral("../LANGUAGE/Klingon")),
             QString());

    // The session loads the user's Deutsch over the shipped one. Italiano, found only in the
    // shipped folder, still loads and the setting keeps its name.
    Session session(workspace);
    session.settings().language = QStringLiteral("Deutsch");
    session.loadLanguage();
    QCOMPARE(session.text(0), QStringLiteral("Anfang (own)"));
    session.settings().language = QStringLiteral("Italiano");
    session.loadLanguage();
    QCOMPARE(session.text(0), QStringLiteral("Inizio"));
    QCOMPARE(session.settings().language, QStringLiteral("Italiano"));
}

int main(int argc, char *argv[])
{
    // Runs before QCoreApplication exists. Without the switch, the read-only folders in these
    // tests would stay writable for root. It exits with 1 instead.
    if (!becomeOrdinaryUser()) {
        qCritical("cannot run as an ordinary user");
        return 1;
    }
    QCoreApplication app(argc, argv);
    TstDataLocations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datalocations.moc"
