// The dialog that names the GSDML file, and the save step after it.

#include "image/ProjectFixture.h"

#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "gsdml/ui/GsdmlSaving.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using MessageService::Answer;
using MessageService::Icon;

namespace {

// The full name the dialog should build when "line3" is typed as the user part and the start date
// is 5 March 2024. The save tests reuse it as the file name that must appear on disk.
const QString Name = QStringLiteral("GSDML-V2.31-Norvane-QD7240_line3-20240305.xml");

// Sends a left-button press and release, so clicking OK or Cancel runs the dialog's own slots.
void Click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class TstProfinetFileName : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void layout();
    void texts();
    void okBuildsName_data();
    void okBuildsName();
    void cancelKeepsName();
    void userPartKeptBetweenShowings();
    void languageSwitch();
    void saveUsesChosenFolderOnly();
    void saveCancelled();
    void existingFile_data();
    void existingFile();
    void failedWriteIsReported();
};

// Runs once, before any test. Message boxes go to the test queue instead of opening, and the
// software code set here is what layout() expects in the code label.
void TstProfinetFileName::initTestCase()
{
    MessageService::setTestMode(true);
    UComon::codeSw = QStringLiteral("QX7240");
}

// Runs before each test. The default texts are reloaded because languageSwitch() overwrites
// entries of the shared text table, and those changes would otherwise reach later tests.
void TstProfinetFileName::init()
{
    LanguageText::loadDefaultTexts();
    MessageService::setTestMode(true);
}

void TstProfinetFileName::layout()
{
    GsdmlFileNameDialog dialog;
    QCOMPARE(dialog.size(), QSize(540, 205));
    QCOMPARE(dialog.E_XML_User->geometry(), QRect(179, 123, 267, 21));
    // Each label is paired with the top-left corner it must sit at. The user-part label at x 179
    // lines up with the edit field. The second fixed part at x 447 starts just past the field's
    // right edge, since 179 + 267 = 446.
    const std::pair<QWidget *, QPoint> places[] = {
        {dialog.L_Select_Name, {16, 70}}, {dialog.L_FixPart_1, {16, 107}}, {dialog.L_XML_Fix1, {16, 126}},
        {dialog.L_UsedPart, {179, 107}},  {dialog.L_FixPart_2, {447, 107}}, {dialog.L_XML_Fix2, {447, 126}}};
    for (const auto &[widget, place] : places)
        QCOMPARE(widget->pos(), place);
    QCOMPARE(dialog.Btn_OK->geometry(), QRect(16, 6, 110, 28));
    QCOMPARE(dialog.Btn_Cancel->geometry(), QRect(134, 6, 110, 28));
    QCOMPARE(dialog.L_SW_Code->text(), QStringLiteral("QX7240"));
}

void TstProfinetFileName::texts()
{
    GsdmlFileNameDialog dialog;
    // The date fills the second fixed part, as the expected "-20240305.xml" shows.
    dialog.setStartDate(QDate(2024, 3, 5));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("PROFINET XML File Name"));
    QCOMPARE(dialog.L_SW_Desc->text(), QStringLiteral("Create the PROFINET XML GSD File"));
    QCOMPARE(dialog.L_Select_Name->text(), QStringLiteral("Select the PROFINET XML File Name"));
    QCOMPARE(dialog.L_FixPart_1->text(), QStringLiteral("Fixed Part"));
    QCOMPARE(dialog.L_UsedPart->text(), QStringLiteral("User Part"));
    QCOMPARE(dialog.L_FixPart_2->text(), QStringLiteral("Fixed Part"));
    QCOMPARE(dialog.Btn_OK->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.Btn_Cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.L_XML_Fix1->text(), QStringLiteral("GSDML-V2.31-Norvane-QD7240"));
    QCOMPARE(dialog.L_XML_Fix2->text(), QStringLiteral("-20240305.xml"));
    QVERIFY(dialog.E_XML_User->text().isEmpty());
}

// The rows show the rule for the user part. Empty or all-blank input adds nothing. Any other input
// is joined with one underscore unless it already starts with one. Its blanks are kept, so " abc"
// gives "_ abc" and not "_abc".
void TstProfinetFileName::okBuildsName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QString() << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("plain") << QStringLiteral("line3") << Name;
    QTest::newRow("underscore") << QStringLiteral("_abc") << QStringLiteral("GSDML-V2.31-Norvane-QD7240_abc-20240305.xml");
    QTest::newRow("leading blank") << QStringLiteral(" abc") << QStringLiteral("GSDML-V2.31-Norvane-QD7240_ abc-20240305.xml");
}

void TstProfinetFileName::okBuildsName()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    GsdmlFileNameDialog dialog;
    dialog.setStartDate(QDate(2024, 3, 5));
    dialog.show();
    QTest::keyClicks(dialog.E_XML_User, typed);
    Click(dialog.Btn_OK);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.nameFileXml, expected);
}

void TstProfinetFileName::cancelKeepsName()
{
    GsdmlFileNameDialog dialog;
    dialog.show();
    QTest::keyClicks(dialog.E_XML_User, QStringLiteral("abc"));
    Click(dialog.Btn_Cancel);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The name is built only on OK; after Cancel it stays empty, just as it is after construction.
    QVERIFY(dialog.nameFileXml.isEmpty());
}

void TstProfinetFileName::userPartKeptBetweenShowings()
{
    GsdmlFileNameDialog dialog;
    dialog.setStartDate(QDate(2024, 3, 5));
    dialog.show();
    QTest::keyClicks(dialog.E_XML_User, QStringLiteral("line3"));
    Click(dialog.Btn_OK);
    // Showing the same dialog again keeps the typed user part, and a second OK with no new typing
    // builds the identical name.
    dialog.show();
    QCOMPARE(dialog.E_XML_User->text(), QStringLiteral("line3"));
    Click(dialog.Btn_OK);
    QCOMPARE(dialog.nameFileXml, Name);
}

void TstProfinetFileName::languageSwitch()
{
    GsdmlFileNameDialog dialog;
    // Entries 188 and 192 of the shared text table feed the window title and the user-part label.
    // retranslate() reads them again, which is why init() restores the defaults.
    UComon::textTable[188] = QStringLiteral("Nome file");
    UComon::textTable[192] = QStringLiteral("Parte utente");
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nome file"));
    QCOMPARE(dialog.L_UsedPart->text(), QStringLiteral("Parte utente"));
}

// The folder of the chosen file counts, its name does not.
void TstProfinetFileName::saveUsesChosenFolderOnly()
{
    ProjectFixture project;
    // The queued name answers the next save-file prompt. Only its folder is used, so the file is
    // written under Name, no other.xml appears, and no message is recorded.
    MessageService::queueSaveFileName(project.binPath() + QStringLiteral("/other.xml"));
    QVERIFY(saveGsdmlFile(nullptr, Name));
    QVERIFY(QFile::exists(project.binPath() + QLatin1Char('/') + Name));
    QVERIFY(!QFile::exists(project.binPath() + QStringLiteral("/other.xml")));
    QVERIFY(MessageService::takeRecords().isEmpty());
}

void TstProfinetFileName::saveCancelled()
{
    ProjectFixture project;
    // A null queued name acts as a cancelled prompt: the save returns false and nothing is
    // written. Listing with QDir::Files skips the bin folder the fixture made.
    MessageService::queueSaveFileName(QString());
    QVERIFY(!saveGsdmlFile(nullptr, Name));
    QCOMPARE(QDir(project.path()).entryList(QDir::Files), QStringList());
}

void TstProfinetFileName::existingFile_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TstProfinetFileName::existingFile()
{
    QFETCH(bool, overwrite);
    ProjectFixture project;
    const QString target = project.path() + QLatin1Char('/') + Name;
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    MessageService::queueSaveFileName(target);
    // The queued answer replies to the overwrite question. Yes makes the save succeed and replace
    // "old"; No makes it return false and leaves the file as it was.
    MessageService::queueAnswer(overwrite ? Answer::Yes : Answer::No);
    QCOMPARE(saveGsdmlFile(nullptr, Name), overwrite);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().text, QStringLiteral("File already exists! Do you want to overwrite the file?"));
    QCOMPARE(Read_File(target) == "old", !overwrite);
}

void TstProfinetFileName::failedWriteIsReported()
{
    ProjectFixture project;
    // The folder "gone" does not exist, so the write fails. The error names the chosen folder
    // joined with Name, not the x.xml that was picked.
    MessageService::queueSaveFileName(project.path() + QStringLiteral("/gone/x.xml"));
    QVERIFY(!saveGsdmlFile(nullptr, Name));
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY2(records.first().text.contains(project.path() + QStringLiteral("/gone/") + Name
                                           + QStringLiteral(": cannot be written: ")),
             qPrintable(records.first().text));
}

QTEST_MAIN(TstProfinetFileName)
#include "tst_profinetfilename.moc"
