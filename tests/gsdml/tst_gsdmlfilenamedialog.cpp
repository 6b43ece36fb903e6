// The dialog that names the GSDML file, and the save step after it.

#include "image/ProjectFixture.h"

#include "TestContext.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "gsdml/ui/GsdmlSaving.h"
#include "widgets/FlatButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

namespace {

// The name the dialog builds from the user part `line3` on `StartDate`.
const QString Name = QStringLiteral("GSDML-V2.31-Norvane-QD7240_line3-20240305.xml");
const QDate StartDate(2024, 3, 5);

// Looks a control up by object name. It returns null with a warning that names the control when
// none is found.
template <typename T = QWidget>
T *child(const QWidget &dialog, const char *objectName)
{
    T *widget = dialog.findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qWarning("no control %s", objectName);
    return widget;
}

QLineEdit *userPartEdit(const QWidget &dialog)
{
    return child<QLineEdit>(dialog, "E_XML_User");
}

QString labelText(const QWidget &dialog, const char *objectName)
{
    const QLabel *label = child<QLabel>(dialog, objectName);
    return label ? label->text() : QString();
}

// Clicks the named FlatButton with the left mouse button.
void click(const QWidget &dialog, const char *buttonName)
{
    QTest::mouseClick(child<FlatButton>(dialog, buttonName), Qt::LeftButton);
}

}  // namespace

class TstGsdmlFileNameDialog : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void texts();
    void okBuildsName_data();
    void okBuildsName();
    void cancelKeepsName();
    void userPartKeptBetweenShowings();
    void languageSwitch();
    void saveUsesChosenFolderOnly();
    void saveWritesActiveProjectsFile();
    void saveCancelled();
    void saveWithoutProject();
    void existingFile_data();
    void existingFile();
    void failedWriteIsReported();

private:
    // One program folder serves every `TestContext` made by these tests. It lives as long as the
    // test object.
    QTemporaryDir m_program;
};

void TstGsdmlFileNameDialog::layout()
{
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    QCOMPARE(dialog.size(), QSize(540, 205));
    QCOMPARE(userPartEdit(dialog)->geometry(), QRect(179, 123, 267, 21));
    const std::pair<const char *, QPoint> places[] = {
        {"L_Select_Name", {16, 70}}, {"L_FixPart_1", {16, 107}}, {"L_XML_Fix1", {16, 126}},
        {"L_UsedPart", {179, 107}},  {"L_FixPart_2", {447, 107}}, {"L_XML_Fix2", {447, 126}}};
    for (const auto &[name, place] : places)
        QCOMPARE(child<QLabel>(dialog, name)->pos(), place);
    QCOMPARE(child(dialog, "Btn_OK")->geometry(), QRect(16, 6, 110, 28));
    QCOMPARE(child(dialog, "Btn_Cancel")->geometry(), QRect(134, 6, 110, 28));
    QCOMPARE(labelText(dialog, "L_SW_Code"), QStringLiteral("QX7240"));
}

void TstGsdmlFileNameDialog::texts()
{
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    // Fixing the date makes the second fixed part `-20240305.xml` in each test that sets it.
    dialog.setStartDate(StartDate);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("PROFINET XML File Name"));
    const std::pair<const char *, QString> labels[] = {
        {"L_SW_Desc", QStringLiteral("Create the PROFINET XML GSD File")},
        {"L_Select_Name", QStringLiteral("Select the PROFINET XML File Name")},
        {"L_FixPart_1", QStringLiteral("Fixed Part")},
        {"L_UsedPart", QStringLiteral("User Part")},
        {"L_FixPart_2", QStringLiteral("Fixed Part")},
        {"L_XML_Fix1", QStringLiteral("GSDML-V2.31-Norvane-QD7240")},
        {"L_XML_Fix2", QStringLiteral("-20240305.xml")}};
    for (const auto &[name, text] : labels)
        QCOMPARE(labelText(dialog, name), text);
    QCOMPARE(child<FlatButton>(dialog, "Btn_OK")->text(), QStringLiteral("OK"));
    QCOMPARE(child<FlatButton>(dialog, "Btn_Cancel")->text(), QStringLiteral("Cancel"));
    QVERIFY(userPartEdit(dialog)->text().isEmpty());
    // Before any OK, the dialog has no file name.
    QVERIFY(dialog.fileName().isEmpty());
}

void TstGsdmlFileNameDialog::okBuildsName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QString() << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("plain") << QStringLiteral("line3") << Name;
    QTest::newRow("underscore") << QStringLiteral("_abc") << QStringLiteral("GSDML-V2.31-Norvane-QD7240_abc-20240305.xml");
    QTest::newRow("leading blank") << QStringLiteral(" abc") << QStringLiteral("GSDML-V2.31-Norvane-QD7240_ abc-20240305.xml");
}

// The name built from typed text follows the same rule as `gsdmlFileName`, so blanks alone give no
// user part.
void TstGsdmlFileNameDialog::okBuildsName()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    dialog.setStartDate(StartDate);
    dialog.show();
    QTest::keyClicks(userPartEdit(dialog), typed);
    click(dialog, "Btn_OK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fileName(), expected);
}

void TstGsdmlFileNameDialog::cancelKeepsName()
{
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    dialog.show();
    QTest::keyClicks(userPartEdit(dialog), QStringLiteral("abc"));
    click(dialog, "Btn_Cancel");
    // On Cancel, `fileName` stays empty even though text was typed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.fileName().isEmpty());
}

void TstGsdmlFileNameDialog::userPartKeptBetweenShowings()
{
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    dialog.setStartDate(StartDate);
    dialog.show();
    QTest::keyClicks(userPartEdit(dialog), QStringLiteral("line3"));
    click(dialog, "Btn_OK");
    // The second showing keeps the user part from the first, and OK builds the same name again.
    dialog.show();
    QCOMPARE(userPartEdit(dialog)->text(), QStringLiteral("line3"));
    click(dialog, "Btn_OK");
    QCOMPARE(dialog.fileName(), Name);
}

void TstGsdmlFileNameDialog::languageSwitch()
{
    TestContext t(m_program.path());
    GsdmlFileNameDialog dialog(t.context());
    dialog.ensureBuilt();  // its controls, as at the first showing
    QVERIFY(QDir().mkpath(t.session.workspace().languageFolder()));
    QFile language(t.session.workspace().languageFolder() + QStringLiteral("/Deutsch.lng"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    // The language file maps only STR188 and STR192, with CRLF line ends. The title and the
    // user-part label change. `L_FixPart_1` has no entry and keeps its English text.
    language.write("STR188 = Dateiname\r\nSTR192 = Benutzerteil\r\n");
    language.close();
    t.session.settings().language = QStringLiteral("Deutsch");
    t.session.loadLanguage();
    // Loading the language alone does not relabel controls that already exist. `retranslate`
    // applies it.
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dateiname"));
    QCOMPARE(labelText(dialog, "L_UsedPart"), QStringLiteral("Benutzerteil"));
    QCOMPARE(labelText(dialog, "L_FixPart_1"), QStringLiteral("Fixed Part"));
}

// The folder of the chosen file counts, its name does not.
void TstGsdmlFileNameDialog::saveUsesChosenFolderOnly()
{
    TestContext t(m_program.path());
    ProjectFixture project;
    t.openProject(project.path());
    // The queued answer stands in for the save-file dialog. Only its folder is used: the file is
    // written there under `Name`, other.xml is never created, and no message box is recorded.
    t.messages.queueSaveFileName(project.binPath() + QStringLiteral("/other.xml"));
    QVERIFY(saveGsdmlFile(t.context(), nullptr, Name));
    QVERIFY(QFile::exists(project.binPath() + QLatin1Char('/') + Name));
    QVERIFY(!QFile::exists(project.binPath() + QStringLiteral("/other.xml")));
    QVERIFY(t.messages.takeRecords().isEmpty());
}

// The file is the active project's: its station name, not another's.
void TstGsdmlFileNameDialog::saveWritesActiveProjectsFile()
{
    TestContext t(m_program.path());
    ProjectFixture first;
    ProjectFixture second;
    first.writeParGen(parGenDocument({{"PROFINET_NAME_STA", "first-gw"}}));
    second.writeParGen(parGenDocument({{"PROFINET_NAME_STA", "second-gw"}}));
    t.openProject(first.path());
    // The project opened last is the active one, so the file must carry `second-gw`.
    t.openProject(second.path());
    t.messages.queueSaveFileName(second.path() + QLatin1Char('/') + Name);
    QVERIFY(saveGsdmlFile(t.context(), nullptr, Name));
    QVERIFY(fileBytes(second.path() + QLatin1Char('/') + Name).contains("DNS_CompatibleName=\"second-gw\""));
}

void TstGsdmlFileNameDialog::saveCancelled()
{
    TestContext t(m_program.path());
    ProjectFixture project;
    t.openProject(project.path());
    // An empty answer means the save dialog was cancelled. It returns false, writes nothing and
    // shows no box.
    t.messages.queueSaveFileName(QString());
    QVERIFY(!saveGsdmlFile(t.context(), nullptr, Name));
    QCOMPARE(QDir(project.path()).entryList(QDir::Files), QStringList());
    QVERIFY(t.messages.takeRecords().isEmpty());
}

// Without an active project there is nothing to describe: no dialog, no box.
void TstGsdmlFileNameDialog::saveWithoutProject()
{
    TestContext t(m_program.path());
    QTemporaryDir folder;
    t.messages.queueSaveFileName(folder.path() + QLatin1Char('/') + Name);
    QVERIFY(!saveGsdmlFile(t.context(), nullptr, Name));
    // The queued name points at a real folder, yet nothing is written there.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    QVERIFY(t.messages.takeRecords().isEmpty());
}

void TstGsdmlFileNameDialog::existingFile_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

// An existing target raises exactly one Question box. Yes returns true and replaces the old bytes.
// No returns false and leaves `old` in place.
void TstGsdmlFileNameDialog::existingFile()
{
    QFETCH(bool, overwrite);
    TestContext t(m_program.path());
    ProjectFixture project;
    t.openProject(project.path());
    const QString target = project.path() + QLatin1Char('/') + Name;
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    t.messages.queueSaveFileName(target);
    t.messages.queueAnswer(overwrite ? Answer::Yes : Answer::No);
    QCOMPARE(saveGsdmlFile(t.context(), nullptr, Name), overwrite);
    const QList<MessageService::Record> records = t.messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().text, QStringLiteral("File already exists! Do you want to overwrite the file?"));
    QCOMPARE(fileBytes(target) == "old", !overwrite);
}

void TstGsdmlFileNameDialog::failedWriteIsReported()
{
    TestContext t(m_program.path());
    ProjectFixture project;
    t.openProject(project.path());
    // The folder `gone` does not exist. The written path joins that folder with `Name`, not with
    // x.xml.
    t.messages.queueSaveFileName(project.path() + QStringLiteral("/gone/x.xml"));
    QVERIFY(!saveGsdmlFile(t.context(), nullptr, Name));
    const QList<MessageService::Record> records = t.messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    // The Error box text is a heading line, then the target path and the writer's reason.
    const QString prefix = QStringLiteral("Error! The PROFINET XML file was not written.\n")
                           + project.path() + QStringLiteral("/gone/") + Name
                           + QStringLiteral(": cannot be written: ");
    QVERIFY2(records.first().text.startsWith(prefix), qPrintable(records.first().text));
}

// The dialog builds widgets, so a full application is needed.
QTEST_MAIN(TstGsdmlFileNameDialog)
#include "tst_gsdmlfilenamedialog.moc"
