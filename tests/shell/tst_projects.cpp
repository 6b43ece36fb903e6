/*
 * Checks the new-project and open-project dialogs and the name search of ProjectFolders against a
 * program folder inside a temporary directory. init builds a fresh TestContext on an emptied
 * folder and cleanup destroys it, so every test function and data row starts with no project, no
 * recorded messages and an empty projects folder. makeProjects creates project folders directly on
 * disk. The dialogs are driven with simulated keys and clicks on widgets found by object name, and
 * each outcome is read back from the session, the message recorder and the file system.
 */
#include "FindPart.h"
#include "TestContext.h"

#include "foundation/ProjectFolders.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestProjects : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProjectNames_data();
    void newProjectNames();
    void createdProjectIsActive();
    void enterActsAsOk();
    void openPreselects_data();
    void openPreselects();
    void openWithNoProjects();
    void handMadeFolderAppears();
    void searchComparesOnlyAsciiLetters();

private:
    // Reads through the session's workspace, so it can be called only between init and cleanup,
    // while m_context exists.
    QString projectsFolder() const { return m_context->session.workspace().projectsFolder(); }
    void makeProjects(const QStringList &names);

    // One temporary directory serves every test function and data row and is removed only when the
    // test object is destroyed, so init must clear what earlier runs left in it.
    QTemporaryDir m_dir;
    std::unique_ptr<TestContext> m_context;
};

void TestProjects::init()
{
    const QString root = m_dir.path() + QStringLiteral("/program");
    // Without this, a folder such as "line1" from the previous data row would still exist, and the
    // mkdir in makeProjects would fail on the next row.
    QDir(root).removeRecursively();
    m_context = std::make_unique<TestContext>(root);
    // mkpath also creates missing parents; the projects folder must exist before makeProjects or a
    // dialog lists it.
    QVERIFY(QDir().mkpath(projectsFolder()));
}

void TestProjects::cleanup()
{
    // Destroys the context and its session before the next init builds a new one on the cleared
    // folder.
    m_context.reset();
}

void TestProjects::makeProjects(const QStringList &names)
{
    // QDir::mkdir returns false for an existing folder. A failing QVERIFY returns only from this
    // helper, and the calling test keeps running.
    for (const QString &n : names)
        QVERIFY(QDir(projectsFolder()).mkdir(n));
}

void TestProjects::newProjectNames_data()
{
    QTest::addColumn<QString>("name");
    // Row of session text that the single error message must equal; several rows share a row
    // because the same message covers each kind of refused name.
    QTest::addColumn<int>("textRow");
    QTest::newRow("empty") << "" << 45;
    QTest::newRow("existing folder") << "line1" << 44;
    QTest::newRow("parent path refused") << "../x" << 43;
    QTest::newRow("separator refused") << "a/b" << 43;
    QTest::newRow("dot refused") << "." << 43;
    QTest::newRow("dot-dot refused") << ".." << 43;
    QTest::newRow("control character refused") << "line\x01" << 43;
    // 300 copies of 'n' in one name.
    QTest::newRow("name too long for the file system") << QString(300, QLatin1Char('n')) << 43;
}

void TestProjects::newProjectNames()
{
    QFETCH(QString, name);
    QFETCH(int, textRow);
    // "line1" exists so that the "existing folder" row collides with it, and it must remain the
    // only entry at the end.
    makeProjects({QStringLiteral("line1")});
    NewProjectDialog dialog(m_context->context());
    dialog.show();
    auto *nameEdit = findPart<QLineEdit>(&dialog, QStringLiteral("E_New_Proj"));
    if (name.contains(QChar(1)))
        nameEdit->insert(name);  // pasted: no key types it
    else
        QTest::keyClicks(nameEdit, name);
    QTest::mouseClick(findPart<FlatButton>(&dialog, QStringLiteral("Btn_OK")), Qt::LeftButton);
    const QList<MessageService::Record> records = m_context->messages.takeRecords();
    // takeRecords empties the recorder, so the count covers only what this OK click produced.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).text, m_context->session.text(textRow));
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    QVERIFY(dialog.isVisible());  // stays open for a correction
    QVERIFY(!m_context->session.hasProject());
    // For the "../x" row, nothing may appear in the temporary directory or in the program folder
    // either.
    QVERIFY(!QFileInfo::exists(m_dir.path() + QStringLiteral("/x")));
    QVERIFY(!QFileInfo::exists(m_context->session.workspace().programFolder() + QStringLiteral("/x")));
    // No refused name may leave a folder or file behind in the projects folder.
    QCOMPARE(QDir(projectsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("line1")});
}

void TestProjects::createdProjectIsActive()
{
    NewProjectDialog dialog(m_context->context());
    dialog.show();
    auto *nameEdit = findPart<QLineEdit>(&dialog, QStringLiteral("E_New_Proj"));
    QTest::keyClicks(nameEdit, QStringLiteral("line3"));
    QTest::mouseClick(findPart<FlatButton>(&dialog, QStringLiteral("Btn_OK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString folder = projectsFolder() + QStringLiteral("/line3");
    const std::optional<Project> &project = m_context->session.project();
    QVERIFY(project.has_value());
    QCOMPARE(project->name(), QStringLiteral("line3"));
    QCOMPARE(project->folder(), folder);
    // The parameter file is only named: the entry list shows the new folder holds nothing but an
    // empty bin folder.
    QCOMPARE(project->parameterFile(), folder + QStringLiteral("/ParGen.xml"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("bin")});
    QVERIFY(QDir(folder + QStringLiteral("/bin")).isEmpty());
    // The next showing starts with an empty name.
    dialog.show();
    QVERIFY(nameEdit->text().isEmpty());
}

void TestProjects::enterActsAsOk()
{
    NewProjectDialog dialog(m_context->context());
    dialog.show();
    auto *nameEdit = findPart<QLineEdit>(&dialog, QStringLiteral("E_New_Proj"));
    QTest::keyClicks(nameEdit, QStringLiteral("p"));
    // Return in the name field must accept the dialog just as the OK click does in
    // createdProjectIsActive.
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QVERIFY(m_context->session.hasProject());
    QCOMPARE(m_context->session.project()->name(), QStringLiteral("p"));
}

void TestProjects::openPreselects_data()
{
    // active is made the session's project before the dialog opens; expected is the line that must
    // be preselected.
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("expected");
    QTest::newRow("active project") << "b" << "b";
    // No folder "B" exists, so the preselection falls back to the folder whose name differs only
    // in case.
    QTest::newRow("differs only in case") << "B" << "b";
    QTest::newRow("exact case wins: Alpha") << "Alpha" << "Alpha";
    QTest::newRow("exact case wins: alpha") << "alpha" << "alpha";
    // The "first" marker is replaced in the test by the first name of the listing.
    QTest::newRow("none active: first line") << "" << "first";
}

void TestProjects::openPreselects()
{
    QFETCH(QString, active);
    QFETCH(QString, expected);
    makeProjects({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("alpha"),
                  QStringLiteral("Alpha")});
    if (!active.isEmpty())
        m_context->session.setProject(m_context->session.projectNamed(active));
    OpenProjectDialog dialog(m_context->context());
    dialog.show();
    auto *list = findPart<QListWidget>(&dialog, QStringLiteral("ListBox1"));
    QCOMPARE(list->count(), 5);
    if (expected == QLatin1String("first"))
        expected = ProjectFolders::listProjects(projectsFolder()).constFirst();  // the enumeration's order
    // The dialog's chosen name and the list's current item must agree.
    QCOMPARE(dialog.chosenName(), expected);
    QCOMPARE(list->currentItem()->text(), expected);
}

void TestProjects::openWithNoProjects()
{
    OpenProjectDialog dialog(m_context->context());
    dialog.show();
    // With an empty projects folder nothing is listed and nothing is chosen.
    QCOMPARE(findPart<QListWidget>(&dialog, QStringLiteral("ListBox1"))->count(), 0);
    QVERIFY(dialog.chosenName().isEmpty());
}

void TestProjects::handMadeFolderAppears()
{
    OpenProjectDialog dialog(m_context->context());
    dialog.show();
    auto *list = findPart<QListWidget>(&dialog, QStringLiteral("ListBox1"));
    QCOMPARE(list->count(), 0);
    // Showing a widget that is already visible does nothing, so the dialog is hidden first and the
    // next show counts as a new showing.
    dialog.hide();
    makeProjects({QStringLiteral("by hand")});
    dialog.show();  // every showing reads the folder again
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("by hand"));
    // Clicks the centre of the first item's rectangle on the viewport, the way a user would, so
    // chosenName must follow the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(dialog.chosenName(), QStringLiteral("by hand"));
}

void TestProjects::searchComparesOnlyAsciiLetters()
{
    const QStringList names = {QStringLiteral("Zeta"), QString::fromUtf8("\xC3\xA4rger"), QStringLiteral("abc")};
    // searchName returns the index of the match or -1: "ZETA" finds "Zeta" at 0 and "ABC" finds
    // "abc" at 2 by ignoring case in a-z, while "x" finds nothing.
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("ZETA")), 0);
    QCOMPARE(ProjectFolders::searchName(names, QString::fromUtf8("\xC3\x84RGER")), -1);  // Ä is not a-z
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("ABC")), 2);
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("x")), -1);
    // Folder names are case-sensitive: the exact name comes before the rule.
    const QStringList twins = {QStringLiteral("alpha"), QStringLiteral("Alpha")};
    QCOMPARE(ProjectFolders::searchName(twins, QStringLiteral("Alpha")), 1);
    QCOMPARE(ProjectFolders::searchName(twins, QStringLiteral("alpha")), 0);
    // "ALPHA" matches neither name exactly, so the case-insensitive rule picks the first twin,
    // index 0.
    QCOMPARE(ProjectFolders::searchName(twins, QStringLiteral("ALPHA")), 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProjects)
#include "tst_projects.moc"
