/*
 * Drives the Set Communication dialog with real key presses and mouse clicks, checking what it
 * shows, what it saves to the project's ParGen.xml and which messages it raises. For each test,
 * init rebuilds the shared UComon state: the program folder, default texts, software code, and a
 * project named Plant with a bin folder. It then creates a fresh dialog, and cleanup destroys it.
 * MessageService is put in test mode, where messages are recorded and answers come from
 * queueAnswer, so tests drain the records with takeRecords and compare count, icon, buttons and
 * text. Input files are written and saved files read back directly through QFile.
 */
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "comm/ui/GroupToggleButton.h"
#include "comm/ui/TypedLowerEdit.h"
#include "comm/ui/CommunicationDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using MessageService::Answer;
using MessageService::Icon;

// The Set Communication dialog driven as a user would.
class TestParGenDialog : public QObject {
    Q_OBJECT
private slots:
    // Test mode is switched on once for the whole run, before any dialog exists.
    void initTestCase();
    // Runs before every test, so each one starts from an empty program folder with no ParGen.xml
    // and no access table.
    void init();
    void cleanup();
    void newProjectShowsDefaultsAndSavesGolden();
    void numbersTypedAsHexAreStoredAsTyped();
    void baudIndexOutsideListSavesMinusOne();
    void refusedSave_data();
    void refusedSave();
    void collapseAndExpandPersist();
    void dotKeyMovesBetweenOctets();
    void cancelAsksOnlyAfterChange();
    void closeBoxAndEscape();
    void unwritableTargetKeepsDialogOpen_data();
    void unwritableTargetKeepsDialogOpen();
    void unreadableFilesGiveErrorAndDefaults_data();
    void unreadableFilesGiveErrorAndDefaults();
    void stationNameTypedLowerAndLimited();
    void portLabelFollowsLanguageAtNextOpening();
    void activationKeepsTitleOnScreen();

private:
    void open();
    void writeProjectFile(const QString &path, const QByteArray &bytes);
    QByteArray projectFile(const QString &path) const;

    // This is the program folder, and its contents are removed at each init.
    QTemporaryDir m_program;
    // The dialog is owned here so cleanup can destroy it before the next init resets the state it
    // was built from.
    std::unique_ptr<CommunicationDialog> m_dialog;
};

namespace {

// Reads the same fixture used by the core test, so saving through the dialog must match the
// writer's output byte for byte.
QByteArray goldenNewProject()
{
    QFile file(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/comm/data/ParGen_new_project.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("golden file missing");
    return file.readAll();
}

// Replaces the text of an edit by typing.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Delete on a full selection empties the field through key events, so the dialog treats it as
    // a user edit. Passing an empty text just clears the field.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QAbstractButton *button)
{
    // The press lands 5 pixels in from the left at half height, which is inside even the 11-pixel
    // collapse buttons.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// Puts the given number of rows in Modbus_Read and leaves Modbus_Write empty. The poll count is
// then requests / 8 rounded up: 9 gives 2 and 17 gives 3.
QByteArray accessFile(int requests)
{
    QByteArray xml = "<EtherNetIP_to_Modbus><Modbus_Read>";
    for (int i = 0; i < requests; ++i)
        xml += "<row Slave_ID=\"1\"/>";
    return xml + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus><!--SW_VERSION = 1.817-->";
}

// Drains the records, so a later call sees only messages raised after this one.
QStringList recordedTexts()
{
    QStringList texts;
    for (const MessageService::Record &r : MessageService::takeRecords())
        texts << r.text;
    return texts;
}

}  // namespace

void TestParGenDialog::initTestCase()
{
    QVERIFY(m_program.isValid());
    MessageService::setTestMode(true);
}

void TestParGenDialog::init()
{
    UComon::resetState();
    UComon::setProgramFolder(m_program.path());
    LanguageText::loadDefaultTexts();
    UComon::codeSw = QStringLiteral("QX7240");
    // The folder is emptied after setProgramFolder and before the project folders are recreated,
    // so no file from an earlier test survives.
    QDir(m_program.path()).removeRecursively();
    UComon::nameProject = QStringLiteral("Plant");
    UComon::pathProject = UComon::projectFolder(UComon::nameProject);
    QVERIFY(QDir().mkpath(UComon::pathProject + QStringLiteral("/bin")));
    // setFiles runs after pathProject is set. The tests then use UComon::fileParGen and
    // UComon::fileSetAccess as the project's file paths.
    UComon::setFiles();
    // Drops any record raised by the setup, so each test sees only its own messages.
    MessageService::takeRecords();
    m_dialog = std::make_unique<CommunicationDialog>();
}

void TestParGenDialog::cleanup()
{
    m_dialog.reset();
    MessageService::takeRecords();
}

void TestParGenDialog::open()
{
    m_dialog->show();
    // A failure here only returns from open(), so the calling test continues until its next check
    // fails.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestParGenDialog::writeProjectFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestParGenDialog::projectFile(const QString &path) const
{
    QFile file(path);
    // An empty array is returned when the file cannot be opened, so a missing file compares
    // unequal to any expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestParGenDialog::newProjectShowsDefaultsAndSavesGolden()
{
    CommunicationDialog &d = *m_dialog;
    open();
    QCOMPARE(d.windowTitle(), QStringLiteral("Set Communication"));
    QCOMPARE(d.L_SW_Code->text(), QStringLiteral("QX7240"));
    // The four octets joined together read 192, 168, 0, 5, as other tests confirm by checking
    // E_IP1 "192" and E_IP2 "168".
    QCOMPARE(d.E_IP1->text() + d.E_IP2->text() + d.E_IP3->text() + d.E_IP4->text(), QStringLiteral("19216805"));
    QCOMPARE(d.E_SM4->text(), QStringLiteral("0"));
    QCOMPARE(d.E_GAT4->text(), QStringLiteral("1"));
    QVERIFY(!d.CB_EN_GAT->isChecked());
    QCOMPARE(d.E_PORT->text(), QStringLiteral("2000"));
    QCOMPARE(d.E_Profinet_Name_Station->text(), QStringLiteral("devicename1"));
    QCOMPARE(d.E_NB_IN_PROFINET->text(), QStringLiteral("512"));
    QCOMPARE(d.CB_Serial_Modbus_Master->currentText(), QStringLiteral("RS232"));
    QCOMPARE(d.CB_Baud_Modbus_Master->currentText(), QStringLiteral("115200"));
    QCOMPARE(d.CB_Par_Modbus_Master->currentText(), QStringLiteral("NONE"));
    QCOMPARE(d.CB_Stop_Modbus_Master->currentText(), QStringLiteral("1 Stop Bit"));
    QCOMPARE(d.CB_ModMaster_EnableMode->currentText(), QStringLiteral("0=Enable, 1=Disable"));
    QCOMPARE(d.E_TO_Modbus_Master->text(), QStringLiteral("1000"));
    QCOMPARE(d.E_CD_Modbus_Master->text(), QStringLiteral("100"));
    // Filling the fields on opening does not count as a change, and with no access table the poll
    // count is 0.
    QVERIFY(!d.m_changed);
    QCOMPARE(d.numModbusPolls, 0);

    // OK on the untouched defaults saves without any message and closes with Accepted.
    click(d.Btn_OK);
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(projectFile(UComon::fileParGen), goldenNewProject());
}

void TestParGenDialog::numbersTypedAsHexAreStoredAsTyped()
{
    CommunicationDialog &d = *m_dialog;
    open();
    typeInto(d.E_IP3, QStringLiteral("$10"));
    typeInto(d.E_IP4, QStringLiteral("0x10"));
    // Typing through key events is what sets m_changed.
    QVERIFY(d.m_changed);
    click(d.Btn_OK);
    QVERIFY(recordedTexts().isEmpty());
    const QByteArray saved = projectFile(UComon::fileParGen);
    // The raw texts are saved side by side, so the dialog neither converts hex nor reorders IP3
    // and IP4.
    QVERIFY(saved.contains("<PROFINET_IP3>$10</PROFINET_IP3><PROFINET_IP4>0x10</PROFINET_IP4>"));

    // The next opening shows them as stored.
    open();
    QCOMPARE(d.E_IP3->text(), QStringLiteral("$10"));
    QCOMPARE(d.E_IP4->text(), QStringLiteral("0x10"));
}

void TestParGenDialog::baudIndexOutsideListSavesMinusOne()
{
    writeProjectFile(UComon::fileParGen, "<Par_Gen><MODBUS_MASTER_BAUDRATE>12</MODBUS_MASTER_BAUDRATE>"
                                          "<PROFINET_IP1>10</PROFINET_IP1></Par_Gen>");
    CommunicationDialog &d = *m_dialog;
    open();
    // Position 12 is outside the baud list, so the combo has no selection and shows empty text.
    QCOMPARE(d.CB_Baud_Modbus_Master->currentIndex(), -1);
    QCOMPARE(d.CB_Baud_Modbus_Master->currentText(), QString());
    QCOMPARE(d.E_IP1->text(), QStringLiteral("10"));
    // Elements missing from the file show their defaults.
    QCOMPARE(d.E_IP2->text(), QStringLiteral("168"));
    // Showing index -1 on opening is not a change.
    QVERIFY(!d.m_changed);
    click(d.Btn_OK);
    QVERIFY(recordedTexts().isEmpty());
    // Saving writes -1, not the 12 that was read.
    QVERIFY(projectFile(UComon::fileParGen).contains("<MODBUS_MASTER_BAUDRATE>-1</MODBUS_MASTER_BAUDRATE>"));
}

void TestParGenDialog::refusedSave_data()
{
    QTest::addColumn<QString>("edit");  // object name of the edit typed into
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("check");  // check box clicked first, if any
    QTest::addColumn<int>("requests");   // in the access table
    QTest::addColumn<QString>("message");

    QTest::newRow("IP1 256") << "E_IP1" << "256" << "" << 0
                             << "Error PROFINET!! IP Address 1 must be between 0 and 255";
    QTest::newRow("port 34964") << "E_PORT" << "34964" << "" << 0
                                << "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 "
                                   "or 34964 or 10000 or 10001 or 5000";
    // The empty text in E_GAT2 is refused only because the gateway box is ticked first.
    QTest::newRow("gateway octet while used") << "E_GAT2" << "" << "CB_EN_GAT" << 0
                                              << "Error PROFINET!! GATEWAY IP 2 must be between 0 and 255";
    QTest::newRow("diagnostic byte past OUT") << "E_PROFINET_Diagnostic_Address" << "512"
                                              << "CB_PROFINET_En_Diagnostic" << 0
                                              << "Error PROFINET!! Diagnosis Address must be between 0 and 511";
    // 17 requests give 3 polls, so with the default IN of 512 the highest poll address is 509.
    QTest::newRow("poll field, 17 requests") << "E_PROFINET_ModPolls_Address" << "510"
                                             << "CB_PROFINET_En_Modbus_Poll" << 17
                                             << "Error PROFINET!! Modbus Polls Address must be between 0 and 509";
    QTest::newRow("time-out") << "E_TO_Modbus_Master" << "100001" << "" << 0
                              << "Error Modbus Master!! TimeOut must be between 0 and 100000ms";
}

void TestParGenDialog::refusedSave()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, check);
    QFETCH(int, requests);
    QFETCH(QString, message);
    // An access table is written even for 0 requests, giving empty lists and zero polls.
    writeProjectFile(UComon::fileSetAccess, accessFile(requests));
    CommunicationDialog &d = *m_dialog;
    open();
    if (!check.isEmpty())
        click(d.findChild<QCheckBox *>(check));
    auto *field = d.findChild<QLineEdit *>(edit);
    typeInto(field, text);
    click(d.Btn_OK);

    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().buttons, MessageService::Buttons::Ok);
    QCOMPARE(records.first().text, message);
    // A refused save keeps the dialog open with the typed text, and no ParGen.xml is created.
    QVERIFY(d.isVisible());
    QCOMPARE(field->text(), text);
    QVERIFY(!QFile::exists(UComon::fileParGen));
}

void TestParGenDialog::collapseAndExpandPersist()
{
    CommunicationDialog &d = *m_dialog;
    open();
    QCOMPARE(d.height(), 872);
    QCOMPARE(d.width(), 312);
    QCOMPARE(d.GB_PROFINET->geometry(), QRect(8, 70, 296, 414));
    QCOMPARE(d.GB_Modbus_Master->geometry(), QRect(8, 490, 296, 328));
    QCOMPARE(d.Btn_OK->geometry(), QRect(68, 831, 112, 28));
    QCOMPARE(d.Btn_Cancel->geometry(), QRect(192, 831, 112, 28));
    QCOMPARE(d.E_PORT->geometry(), QRect(148, 188, 128, 21));
    QCOMPARE(d.E_CD_Modbus_Master->geometry(), QRect(200, 225, 74, 21));
    QCOMPARE(d.Btn_PROFINET_Collapse->geometry(), QRect(280, 10, 11, 11));

    click(d.Btn_Modbus_Master_Collapse);
    // The heights add up: 872 in full, 570 with Modbus collapsed (-302), and 182 with PROFINET
    // collapsed too (-388). Expanding adds the same amounts back, giving 484 and then 872.
    QCOMPARE(d.height(), 570);
    QVERIFY(!d.CB_Serial_Modbus_Master->isVisible());
    QVERIFY(d.Btn_Modbus_Master_Expande->isVisible());
    click(d.Btn_PROFINET_Collapse);
    QCOMPARE(d.height(), 182);
    QVERIFY(!d.L_PROFINET_IP_Add->isVisible());
    QCOMPARE(d.Btn_OK->y(), 70 + 26 + 6 + 26 + 13);

    click(d.Btn_Cancel);
    QVERIFY(!d.isVisible());
    // The collapsed state survives Cancel and reopening, so the height is still 182.
    open();
    QCOMPARE(d.height(), 182);
    click(d.Btn_Modbus_Master_Expande);
    QCOMPARE(d.height(), 484);
    QCOMPARE(d.GB_Modbus_Master->y(), 102);
    QVERIFY(d.CB_Serial_Modbus_Master->isVisible());
    QVERIFY(d.Btn_Modbus_Master_Collapse->isVisible());
    click(d.Btn_PROFINET_Expande);
    QCOMPARE(d.height(), 872);
    QVERIFY(d.L_PROFINET_IP_Add->isVisible());
    QVERIFY(!d.m_changed);  // layout changes are not edits
}

void TestParGenDialog::dotKeyMovesBetweenOctets()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // The window is made active first because the focus checks below read
    // QApplication::focusWidget.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The dot moves focus across groups: IP4 to SM1 and SM4 to GAT1. On GAT4, the last octet,
    // focus stays put.
    const std::pair<QLineEdit *, QLineEdit *> steps[] = {
        {d.E_IP1, d.E_IP2}, {d.E_IP4, d.E_SM1}, {d.E_SM4, d.E_GAT1}, {d.E_GAT3, d.E_GAT4}, {d.E_GAT4, d.E_GAT4}};
    for (const auto &[from, to] : steps) {
        from->setFocus();
        // The cursor is placed at the end, so a dot that reached the field would be appended and
        // change the text.
        from->end(false);
        const QString before = from->text();
        QTest::keyClick(from, '.');
        QCOMPARE(from->text(), before);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    // A disabled successor keeps the focus where it is; the dot is still dropped.
    d.E_SM1->setEnabled(false);
    d.E_IP4->setFocus();
    QTest::keyClick(d.E_IP4, '.');
    QCOMPARE(QApplication::focusWidget(), d.E_IP4);
    QCOMPARE(d.E_IP4->text(), QStringLiteral("5"));

    // Every other key reaches the field; only the checks judge it.
    QTest::keyClicks(d.E_IP4, QStringLiteral("a,"));
    QCOMPARE(d.E_IP4->text(), QStringLiteral("5a,"));
    // E_PORT is not an octet field, so the dot is typed in like any other character.
    QTest::keyClicks(d.E_PORT, QStringLiteral("."));
    QCOMPARE(d.E_PORT->text(), QStringLiteral("2000."));
}

void TestParGenDialog::cancelAsksOnlyAfterChange()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Without a change, Cancel closes with Rejected and asks nothing.
    click(d.Btn_Cancel);
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    open();
    typeInto(d.E_TO_Modbus_Master, QStringLiteral("250"));
    // The answer is queued before the click that raises the question. No keeps the dialog open
    // with the typed text.
    MessageService::queueAnswer(Answer::No);
    click(d.Btn_Cancel);
    const QList<MessageService::Record> asked = MessageService::takeRecords();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Icon::Question);
    QCOMPARE(asked.first().buttons, MessageService::Buttons::YesNo);
    QCOMPARE(asked.first().text, QStringLiteral("Do you want to exit without saving changes?"));
    QVERIFY(d.isVisible());
    QCOMPARE(d.E_TO_Modbus_Master->text(), QStringLiteral("250"));

    // Yes closes without saving. The file is still absent, and reopening reloads 1000 from the
    // defaults, discarding 250.
    MessageService::queueAnswer(Answer::Yes);
    click(d.Btn_Cancel);
    QVERIFY(!d.isVisible());
    QVERIFY(!QFile::exists(UComon::fileParGen));
    open();
    QCOMPARE(d.E_TO_Modbus_Master->text(), QStringLiteral("1000"));
    // A check box and a list count as changes too.
    QVERIFY(!d.m_changed);
    click(d.CB_EN_GAT);
    QVERIFY(d.m_changed);
    // close() asks and saves nothing, and reopening resets m_changed.
    d.close();
    open();
    QVERIFY(!d.m_changed);
    // Key_Down moves the parity combo from NONE at 0 to position 1, which counts as a change.
    QTest::keyClick(d.CB_Par_Modbus_Master, Qt::Key_Down);
    QCOMPARE(d.CB_Par_Modbus_Master->currentIndex(), 1);
    QVERIFY(d.m_changed);
}

void TestParGenDialog::closeBoxAndEscape()
{
    CommunicationDialog &d = *m_dialog;
    open();
    typeInto(d.E_IP1, QStringLiteral("1"));
    d.close();  // the close box: no question, nothing saved
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    open();
    typeInto(d.E_IP1, QStringLiteral("1"));
    QTest::keyClick(&d, Qt::Key_Escape);  // like Cancel: asks, No keeps it open
    // Escape raises the same question that Cancel does, recorded once.
    QCOMPARE(recordedTexts(), QStringList{QStringLiteral("Do you want to exit without saving changes?")});
    QVERIFY(d.isVisible());
    QVERIFY(!QFile::exists(UComon::fileParGen));
}

void TestParGenDialog::unwritableTargetKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("folderGone");
    // Tests run as root, which ignores permission bits: the target is made
    // unwritable by structure instead.
    QTest::newRow("target is a folder") << false;
    QTest::newRow("project folder removed") << true;
}

void TestParGenDialog::unwritableTargetKeepsDialogOpen()
{
    QFETCH(bool, folderGone);
    CommunicationDialog &d = *m_dialog;
    open();
    // Either the project folder is removed after opening, or a folder with a subfolder is created
    // at the ParGen.xml path, so the save cannot succeed.
    if (folderGone)
        QVERIFY(QDir(UComon::pathProject).removeRecursively());
    else
        QVERIFY(QDir().mkpath(UComon::fileParGen + QStringLiteral("/inside")));
    typeInto(d.E_Profinet_Name_Station, QStringLiteral("plc-7"));
    click(d.Btn_OK);

    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    // The message starts with the native path and a newline, and the next line checks that more
    // text follows it.
    QVERIFY2(records.first().text.startsWith(QDir::toNativeSeparators(UComon::fileParGen) + u'\n'),
             qPrintable(records.first().text));
    QVERIFY(records.first().text.size() > UComon::fileParGen.size() + 1);  // the system's reason
    QVERIFY(d.isVisible());
    QCOMPARE(d.E_Profinet_Name_Station->text(), QStringLiteral("plc-7"));
    // When the target is a folder, the failed save leaves it in place.
    QCOMPARE(QFileInfo(UComon::fileParGen).isDir(), !folderGone);

    // Once the project folder is back, the same values save.
    if (folderGone)
        QVERIFY(QDir().mkpath(UComon::pathProject));
    else
        QVERIFY(QDir(UComon::fileParGen).removeRecursively());
    // The same dialog and the same typed value save on a second OK once the obstacle is gone, so a
    // failed save leaves the dialog ready to retry.
    click(d.Btn_OK);
    QVERIFY(!d.isVisible());
    QVERIFY(projectFile(UComon::fileParGen).contains("<PROFINET_NAME_STA>plc-7</PROFINET_NAME_STA>"));
}

void TestParGenDialog::unreadableFilesGiveErrorAndDefaults_data()
{
    QTest::addColumn<bool>("accessBroken");
    QTest::newRow("ParGen.xml malformed") << false;
    QTest::newRow("access table malformed, ParGen.xml left unread") << true;
}

void TestParGenDialog::unreadableFilesGiveErrorAndDefaults()
{
    QFETCH(bool, accessBroken);
    CommunicationDialog &d = *m_dialog;
    writeProjectFile(UComon::fileParGen, "<Par_Gen><PROFINET_IP1>10</PROFINET_IP1></Par_Gen>");
    // Nine requests give two polls, which the first opening must show.
    writeProjectFile(UComon::fileSetAccess, accessFile(9));
    open();
    QCOMPARE(d.E_IP1->text(), QStringLiteral("10"));
    QCOMPARE(d.numModbusPolls, 2);
    // Port 4000 is saved here, so the later 2000 shows that the defaults, not the earlier values,
    // are used after an error.
    typeInto(d.E_PORT, QStringLiteral("4000"));
    click(d.Btn_OK);
    QVERIFY(!d.isVisible());

    const QString broken = accessBroken ? UComon::fileSetAccess : UComon::fileParGen;
    // The unclosed Open element makes the file malformed, and the message must name its path and a
    // line.
    writeProjectFile(broken, "<Root><Open></Root>");
    if (accessBroken)
        writeProjectFile(UComon::fileParGen, "<Par_Gen><PROFINET_IP1>11</PROFINET_IP1></Par_Gen>");
    open();
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY2(records.first().text.contains(QDir::toNativeSeparators(broken)), qPrintable(records.first().text));
    QVERIFY2(records.first().text.contains(QStringLiteral("line 1")), qPrintable(records.first().text));
    QVERIFY(d.isVisible());
    QCOMPARE(d.E_IP1->text(), QStringLiteral("192"));
    QCOMPARE(d.E_PORT->text(), QStringLiteral("2000"));
    // When only ParGen.xml is broken, the intact access table still gives 2 polls.
    QCOMPARE(d.numModbusPolls, accessBroken ? 0 : 2);
    // Loading after an error does not count as a change.
    QVERIFY(!d.m_changed);
}

void TestParGenDialog::stationNameTypedLowerAndLimited()
{
    // A stored name of 40 characters with capitals is shown as stored, so the lowercase rule
    // applies only to typing.
    writeProjectFile(UComon::fileParGen, "<Par_Gen><PROFINET_NAME_STA>Stored-Name-With-Forty-Characters-ABCDEF"
                                          "</PROFINET_NAME_STA></Par_Gen>");
    CommunicationDialog &d = *m_dialog;
    open();
    TypedLowerEdit *name = d.E_Profinet_Name_Station;
    QCOMPARE(name->text(), QStringLiteral("Stored-Name-With-Forty-Characters-ABCDEF"));
    name->setFocus();
    name->end(false);
    // At 40 characters, typing is refused.
    QTest::keyClicks(name, QStringLiteral("X"));  // no room for more
    QCOMPARE(name->text().size(), 40);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("Stored-Name-With-Forty-Characters-ABCDE"));

    typeInto(name, QStringLiteral("PLC-Line-A"));
    QCOMPARE(name->text(), QStringLiteral("plc-line-a"));
    QTest::keyClicks(name, QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Typed letters turn lowercase and typing stops at 31 characters: the 10 characters of
    // "plc-line-a" plus 21 more.
    QCOMPARE(name->text(), QStringLiteral("plc-line-a-0123456789abcdefghij"));
    QCOMPARE(name->text().size(), 31);
    name->setCursorPosition(0);
    // Inserting at the start is refused too once the text is 31 characters long.
    QTest::keyClicks(name, QStringLiteral("Q"));
    QCOMPARE(name->text().size(), 31);
}

void TestParGenDialog::portLabelFollowsLanguageAtNextOpening()
{
    CommunicationDialog &d = *m_dialog;
    open();
    QCOMPARE(d.L_PROFINET_Port->text(), QStringLiteral("Tunneling Port"));
    click(d.Btn_Cancel);
    // Text rows 151 and 89 are changed in the shared table between the two openings.
    UComon::textTable[151] = QStringLiteral("Porta tunnel");
    UComon::textTable[89] = QStringLiteral("INDIRIZZO IP");
    open();
    // The port label is read again at each opening, while the IP label changes only through
    // retranslate.
    QCOMPARE(d.L_PROFINET_Port->text(), QStringLiteral("Porta tunnel"));
    QCOMPARE(d.L_PROFINET_IP_Add->text(), QStringLiteral("IP ADDRESS"));  // until retranslate
    d.retranslate();
    QCOMPARE(d.L_PROFINET_IP_Add->text(), QStringLiteral("INDIRIZZO IP"));
    QCOMPARE(d.Btn_PROFINET_Collapse->toolTip(), QStringLiteral("Collapse"));
    QCOMPARE(d.Btn_Modbus_Master_Expande->toolTip(), QStringLiteral("Expand"));
}

void TestParGenDialog::activationKeepsTitleOnScreen()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Moving the dialog to y -60 puts its top above the screen. FormActivate pulls y back to 0 and
    // leaves x unchanged.
    d.move(40, -60);
    d.FormActivate();
    QCOMPARE(d.y(), 0);
    QCOMPARE(d.x(), 40);
}

// A full QApplication main is used because the dialog's widgets need one.
QTEST_MAIN(TestParGenDialog)
#include "tst_pargen_dialog.moc"
