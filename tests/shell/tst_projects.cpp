#include "foundation/ProjectFolders.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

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
    QTemporaryDir m_dir;
};

void TestProjects::initTestCase()
{
    MessageService::setTestMode(true);
}

void TestProjects::init()
{
    UComon::resetState();
    const QString root = m_dir.path() + QStringLiteral("/program");
    QDir(root).removeRecursively();
    UComon::setProgramFolder(root);
    QDir().mkpath(UComon::pathProjects);
    UComon::codeSw = QStringLiteral("QX7240");
    LanguageText::loadDefaultTexts();
    MessageService::setTestMode(true);
}

void TestProjects::makeProjects(const QStringList &names)
{
    for (const QString &n : names)
        QVERIFY(QDir(UComon::pathProjects).mkdir(n));
}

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
    NewProjectDialog dialog;
    dialog.show();
    if (name.contains(QChar(1)))
        dialog.E_New_Proj->insert(name);  // pasted: no key types it
    else
        QTest::keyClicks(dialog.E_New_Proj, name);
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).text, UComon::Text(textRow));
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    QVERIFY(dialog.isVisible());  // stays open for a correction
    QVERIFY(UComon::pathProject.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir.path() + QStringLiteral("/x")));
}

void TestProjects::createdProjectIsActive()
{
    NewProjectDialog dialog;
    dialog.show();
    QTest::keyClicks(dialog.E_New_Proj, QStringLiteral("line3"));
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString folder = UComon::pathProjects + QStringLiteral("/line3");
    QCOMPARE(UComon::nameProject, QStringLiteral("line3"));
    QCOMPARE(UComon::pathProject, folder);
    QCOMPARE(UComon::fileParGen, folder + QStringLiteral("/ParGen.xml"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("bin")});
    QVERIFY(QDir(folder + QStringLiteral("/bin")).isEmpty());
    // The next showing starts with an empty name.
    dialog.show();
    QVERIFY(dialog.E_New_Proj->text().isEmpty());
}

void TestProjects::enterActsAsOk()
{
    NewProjectDialog dialog;
    dialog.show();
    QTest::keyClicks(dialog.E_New_Proj, QStringLiteral("p"));
    QTest::keyClick(dialog.E_New_Proj, Qt::Key_Return);
    QCOMPARE(UComon::nameProject, QStringLiteral("p"));
}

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
        UComon::pathProject = UComon::projectFolder(active);
    OpenProjectDialog dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 3);
    if (expected == QLatin1String("first"))
        expected = dialog.SL.constFirst();  // the enumeration's order
    QCOMPARE(dialog.nameConf, expected);
    QCOMPARE(dialog.ListBox1->currentItem()->text(), expected);
}

void TestProjects::openWithNoProjects()
{
    OpenProjectDialog dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 0);
    QVERIFY(dialog.nameConf.isEmpty());
}

void TestProjects::handMadeFolderAppears()
{
    OpenProjectDialog dialog;
    dialog.show();
    QCOMPARE(dialog.ListBox1->count(), 0);
    dialog.hide();
    makeProjects({QStringLiteral("by hand")});
    dialog.show();  // every showing reads the folder again
    QCOMPARE(dialog.SL, QStringList{QStringLiteral("by hand")});
    QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, {},
                      dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0)).center());
    QCOMPARE(dialog.nameConf, QStringLiteral("by hand"));
}

void TestProjects::searchComparesOnlyAsciiLetters()
{
    const QStringList names = {QStringLiteral("Zeta"), QString::fromUtf8("\xC3\xA4rger"), QStringLiteral("abc")};
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("ZETA")), 0);
    QCOMPARE(ProjectFolders::searchName(names, QString::fromUtf8("\xC3\x84RGER")), -1);  // Ä is not a-z
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("ABC")), 2);
    QCOMPARE(ProjectFolders::searchName(names, QStringLiteral("x")), -1);
}

QTEST_MAIN(TestProjects)
#include "tst_projects.moc"
