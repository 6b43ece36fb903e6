/*
 * Drives the new-project and open-project dialogs against a temporary program folder, and checks
 * Projects::Search_Name. Before each test, init resets the shared UComon state and recreates an
 * empty projects folder. It also loads the default texts, so each test starts with no projects and
 * no active project. MessageService runs in test mode, so each message a dialog raises is recorded
 * and can be taken back with Take_Records and compared with a text row.
 */
#include "app/Projects.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "platform/FlatButton.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

class TestProjects : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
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
    void makeProjects(const QStringList &names);
    // Kept for the whole run; init removes and remakes its program folder before each test.
    QTemporaryDir m_dir;
};

void TestProjects::initTestCase()
{
    MessageService::Set_Test_Mode(true);
}

void TestProjects::init()
{
    UComon::Reset_State();
    const QString root = m_dir.path() + QStringLiteral("/program");
    // Removing the old tree keeps folders made by an earlier test out of the dialogs' lists.
    QDir(root).removeRecursively();
    UComon::Set_Program_Folder(root);
    QDir().mkpath(UComon::Path_Projects);
    UComon::Code_SW = QStringLiteral("QX7240");
    ULanguage::Load_Default_Texts();
    MessageService::Set_Test_Mode(true);
}

// Makes each folder directly, as a user could by hand. A name that already exists fails the test.
void TestProjects::makeProjects(const QStringList &names)
{
    for (const QString &n : names)
        QVERIFY(QDir(UComon::Path_Projects).mkdir(n));
}

// textRow is the language-table row expected as the error text. Row 45 is for an empty name, 44
// for a name already taken, and 43 for any name that is not one valid folder name.
void TestProjects::newProjectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("textRow");
    QTest::newRow("empty") << "" << 45;
    QTest::newRow("existing folder") << "line1" << 44;
    QTest::newRow("parent path refused") << "../x" << 43;
    QTest::newRow("separator refused") << "a/b" << 43;
    QTest::newRow("dot refused") << "." << 43;
    QTest::newRow("dot-dot refused") << ".." << 43;
    QTest::newRow("control character refused") << "line\x01" << 43;
    QTest::newRow("name too long for the file system") << QString(300, QLatin1Char('n')) << 43;
}

void TestProjects::newProjectNames()
{
    QFETCH(QString, name);
    QFETCH(int, textRow);
    makeProjects({QStringLiteral("line1")});
    TFNew_Project dialog;
    dialog.show();
    if (name.contains(QChar(1)))
        dialog.E_New_Proj->insert(name);  // pasted: no key types it
    else
        QTest::keyClicks(dialog.E_New_Proj, name);
    // OK runs the name checks. A refused name must give exactly one error message and leave the
    // dialog open.
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    const QList<MessageService::Record> records = MessageService::Take_Records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).text, UComon::Text(textRow));
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    QVERIFY(dialog.isVisible());  // stays open for a correction
    QVERIFY(UComon::Path_Project.isEmpty());
    // Nothing may be created at the temporary directory's top level, where a name such as ../x
    // could reach.
    QVERIFY(!QFileInfo::exists(m_dir.path() + QStringLiteral("/x")));
}

// A valid name makes the folder with an empty bin subfolder and sets it as the active project.
// File_ParGen points to ParGen.xml inside it, but that file is not created.
void TestProjects::createdProjectIsActive()
{
    TFNew_Project dialog;
    dialog.show();
    QTest::keyClicks(dialog.E_New_Proj, QStringLiteral("line3"));
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString folder = UComon::Path_Projects + QStringLiteral("/line3");
    QCOMPARE(UComon::Name_Project, QStringLiteral("line3"));
    QCOMPARE(UComon::Path_Project, folder);
    QCOMPARE(UComon::File_ParGen, folder + QStringLiteral("/ParGen.xml"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("bin")});
    QVERIFY(QDir(folder + QStringLiteral("/bin")).isEmpty());
    // The next showing starts with an empty name.
    dialog.show();
    QVERIFY(dialog.E_New_Proj->text().isEmpty());
}

void TestProjects::enterActsAsOk()
{
    TFNew_Project dialog;
    dialog.show();
    QTest::keyClicks(dialog.E_New_Proj, QStringLiteral("p"));
    QTest::keyClick(dialog.E_New_Proj, Qt::Key_Return);
    QCOMPARE(UComon::Name_Project, QStringLiteral("p"));
}

// An active project is matched to a folder ignoring case, so "B" preselects "b". With none active,
// the first listed name is chosen.
void TestProjects::openPreselects_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("expected");
    QTest::newRow("active project") << "b" << "b";
    QTest::newRow("differs only in case") << "B" << "b";
    QTest::newRow("none active: first line") << "" << "first";
}

void TestProjects::openPreselects()
{
    QFETCH(QString, active);
    QFETCH(QString, expected);
    makeProjects({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")});
    if (!active.isEmpty())
        UComon::Path_Project = UComon::Project_Folder(active);
    TFOpenConf dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 3);
    // SL keeps the order in which the folder was enumerated, so the expected first name is read
    // from it rather than assumed.
    if (expected == QLatin1String("first"))
        expected = dialog.SL.constFirst();  // the enumeration's order
    QCOMPARE(dialog.Name_Conf, expected);
    QCOMPARE(dialog.ListBox1->currentItem()->text(), expected);
}

void TestProjects::openWithNoProjects()
{
    TFOpenConf dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 0);
    QVERIFY(dialog.Name_Conf.isEmpty());
}

// The list is read again at each showing. A folder made while the dialog is hidden appears next
// time, and clicking its item sets Name_Conf.
void TestProjects::handMadeFolderAppears()
{
    TFOpenConf dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 0);
    dialog.hide();
    makeProjects({QStringLiteral("by hand")});
    dialog.show();  // every showing reads the folder again
    QCOMPARE(dialog.SL, QStringList{QStringLiteral("by hand")});
    QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, {},
                      dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0)).center());
    QCOMPARE(dialog.Name_Conf, QStringLiteral("by hand"));
}

// Search_Name gives the index of a name equal to the searched one, or -1 if there is none. Upper
// and lower case count as equal only for a-z, so an upper-case non-ASCII letter does not match its
// lower-case form.
void TestProjects::searchComparesOnlyAsciiLetters()
{
    const QStringList names = {QStringLiteral("Zeta"), QString::fromUtf8("\xC3\xA4rger"), QStringLiteral("abc")};
    QCOMPARE(Projects::Search_Name(names, QStringLiteral("ZETA")), 0);
    QCOMPARE(Projects::Search_Name(names, QString::fromUtf8("\xC3\x84RGER")), -1);  // Ä is not a-z
    QCOMPARE(Projects::Search_Name(names, QStringLiteral("ABC")), 2);
    QCOMPARE(Projects::Search_Name(names, QStringLiteral("x")), -1);
}

QTEST_MAIN(TestProjects)
#include "tst_projects.moc"
