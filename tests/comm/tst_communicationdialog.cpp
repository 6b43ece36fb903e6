/*
 * Drives the communication settings dialog with real mouse and key events through Qt Test, against
 * a temporary program folder. The cases cover the defaults shown for a new project, values refused
 * on OK, the leave question on Cancel and Escape, collapsing and expanding the groups, the station
 * name rules, how load errors are reported, and the copy made before a partly read file is
 * overwritten. init builds a fresh TestContext, the project "Plant" and the dialog for each case,
 * and cleanup destroys them in reverse order. Helpers find controls by object name and turn the
 * messages recorded by the context's MessageService into outcomes. Files are prepared before
 * open(), since each showing reads the project files again.
 */
#include "TestContext.h"
#include "comm/ui/CommunicationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

// The Set Communication dialog driven as a user would.
class TestCommunicationDialog : public QObject {
    Q_OBJECT
private slots:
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
    void unreadableFilesReportedInBoxAndWindow_data();
    void unreadableFilesReportedInBoxAndWindow();
    void okAfterIncompleteLoadAsksAndKeepsOldFile_data();
    void okAfterIncompleteLoadAsksAndKeepsOldFile();
    void stationNameTypedLowerAndLimited();
    void portLabelFollowsLanguageAtNextOpening();
    void activationKeepsTitleOnScreen();

private:
    // What pressing Cancel (with no answer queued, so a question gets No) did.
    enum class CancelOutcome { AskedAndStayed, LeftWithoutAsking, Other };

    // Shows the dialog and waits until it is exposed, so that visibility and geometry checks see
    // the real layout.
    void open();
    CancelOutcome pressCancel();
    QString pollAddressRefusal();
    QStringList recordedTexts();

    // Looks a control up by object name; the typed wrappers below only fix the widget class.
    template <typename T>
    T *find(const char *name) const;
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(name); }
    QComboBox *list(const char *name) const { return find<QComboBox>(name); }
    QAbstractButton *button(const char *name) const { return find<QAbstractButton>(name); }
    QLabel *label(const char *name) const { return find<QLabel>(name); }
    QGroupBox *group(const char *name) const { return find<QGroupBox>(name); }

    // Paths come from m_project, which init checks against the project the session actually
    // opened.
    QString projectFolder() const { return m_project.folder(); }
    QString parameterFile() const { return m_project.parameterFile(); }
    QString accessFile() const { return m_project.accessFile(); }

    // Owns the temporary folder used as the program path; it must outlive the context and the
    // dialog built on it.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TestContext> m_test;
    // Holds the project returned by projectNamed; the tests use it only for its folder and file
    // paths.
    Project m_project;
    std::unique_ptr<CommunicationDialog> m_dialog;
};

namespace {

// The exact text pressCancel and the cancel tests expect when leaving with unsaved changes.
const QString LeaveQuestion = QStringLiteral("Do you want to exit without saving changes?");

// Reads the expected bytes of a freshly saved ParGen.xml from the source tree named by
// QX_TEST_SOURCE_DIR; a missing file aborts the whole run.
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
    // Focus, select all, then Delete and type: the edit's own key handling applies to every
    // character, as stationNameTypedLowerAndLimited relies on for lowercasing and length limits.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QAbstractButton *button)
{
    // Presses at x 5, half height, which stays inside even the 11 by 11 collapse buttons (point
    // 5,5).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// Builds an access table with `requests` rows under Modbus_Read and an empty Modbus_Write; the
// tests pair 9 rows with a poll field of 2 bytes and 17 rows with 3 bytes.
QByteArray accessTable(int requests)
{
    QByteArray xml = "<EtherNetIP_to_Modbus><Modbus_Read>";
    for (int i = 0; i < requests; ++i)
        xml += "<row Slave_ID=\"1\"/>";
    return xml + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus><!--SW_VERSION = 1.817-->";
}

// False when the file cannot be opened or the write is short; callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An unreadable file yields an empty array, so a comparison fails instead of the test stopping.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expected refusal for the poll address, ending with the highest address allowed.
QString pollRefusalText(int highest)
{
    return QStringLiteral("Error PROFINET!! Modbus Polls Address must be between 0 and %1").arg(highest);
}

}  // namespace

template <typename T>
T *TestCommunicationDialog::find(const char *name) const
{
    // findChild searches all descendants by object name; a name that matches nothing ends the run,
    // as every caller would otherwise dereference null.
    T *widget = m_dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void TestCommunicationDialog::init()
{
    // A fresh program folder, session and dialog for every case.
    m_program = std::make_unique<QTemporaryDir>();
    // A failed check in init skips the test function, so no case runs without its folder.
    QVERIFY(m_program->isValid());
    m_test = std::make_unique<TestContext>(m_program->path());
    m_project = m_test->session.projectNamed(QStringLiteral("Plant"));
    // mkpath creates the bin folder and any missing parents before the project is opened.
    QVERIFY(QDir().mkpath(m_project.binFolder()));
    m_test->openProject(m_project.folder());
    // Confirms that the session and m_project agree on ParGen.xml, so files the tests write are
    // the ones the dialog reads.
    QCOMPARE(m_test->session.project()->parameterFile(), parameterFile());
    // The dialog is built only after the project is open, from the context that holds it.
    m_dialog = std::make_unique<CommunicationDialog>(m_test->context());
}

void TestCommunicationDialog::cleanup()
{
    // Reverse order of creation: the dialog goes before the context it was built from, and the
    // temporary folder goes last.
    m_dialog.reset();
    m_test.reset();
    m_program.reset();
}

void TestCommunicationDialog::open()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

TestCommunicationDialog::CancelOutcome TestCommunicationDialog::pressCancel()
{
    // Classifies the click: no messages and hidden means LeftWithoutAsking; no messages but still
    // visible means Other.
    click(button("Btn_Cancel"));
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    if (records.isEmpty())
        return m_dialog->isVisible() ? CancelOutcome::Other : CancelOutcome::LeftWithoutAsking;
    // Exactly one record, a question with the leave text, while the dialog is still shown, is
    // AskedAndStayed; any other mix is Other, so callers comparing with == fail on surprises.
    const bool asked = records.size() == 1 && records.first().icon == Icon::Question
                       && records.first().text == LeaveQuestion;
    return asked && m_dialog->isVisible() ? CancelOutcome::AskedAndStayed : CancelOutcome::Other;
}

// Enables the poll field, asks to save it at an address past any area and
// puts the two controls back: the refusal's text ends with the highest
// address allowed, the IN size less the poll field's length in bytes.
QString TestCommunicationDialog::pollAddressRefusal()
{
    // Remembers the check box state and the address text so they can be put back and a later OK
    // saves the values from before.
    QCheckBox *enable = check("CB_PROFINET_En_Modbus_Poll");
    QLineEdit *address = edit("E_PROFINET_ModPolls_Address");
    const bool wasEnabled = enable->isChecked();
    const QString before = address->text();
    if (!wasEnabled)
        click(enable);
    // 99999 lies past any IN area, so OK must be refused and the dialog stays open.
    typeInto(address, QStringLiteral("99999"));
    click(button("Btn_OK"));
    const QStringList texts = recordedTexts();
    if (!wasEnabled)
        click(enable);
    typeInto(address, before);
    // Several messages are joined with '|' so that a wrong count shows up in the failed
    // comparison.
    return texts.size() == 1 ? texts.first() : texts.join(u'|');
}

QStringList TestCommunicationDialog::recordedTexts()
{
    QStringList texts;
    // Keeps only the texts of the records taken.
    for (const MessageService::Record &r : m_test->messages.takeRecords())
        texts << r.text;
    return texts;
}

void TestCommunicationDialog::newProjectShowsDefaultsAndSavesGolden()
{
    CommunicationDialog &d = *m_dialog;
    open();
    QCOMPARE(d.windowTitle(), QStringLiteral("Set Communication"));
    QCOMPARE(label("L_SW_Code")->text(), QStringLiteral("QX7240"));
    // The four octets are joined so that one comparison covers the whole address.
    QCOMPARE(edit("E_IP1")->text() + edit("E_IP2")->text() + edit("E_IP3")->text() + edit("E_IP4")->text(),
             QStringLiteral("19216805"));
    QCOMPARE(edit("E_SM4")->text(), QStringLiteral("0"));
    QCOMPARE(edit("E_GAT4")->text(), QStringLiteral("1"));
    QVERIFY(!check("CB_EN_GAT")->isChecked());
    QCOMPARE(edit("E_PORT")->text(), QStringLiteral("2000"));
    QCOMPARE(edit("E_Profinet_Name_Station")->text(), QStringLiteral("devicename1"));
    QCOMPARE(edit("E_NB_IN_PROFINET")->text(), QStringLiteral("512"));
    QCOMPARE(list("CB_Serial_Modbus_Master")->currentText(), QStringLiteral("RS232"));
    QCOMPARE(list("CB_Baud_Modbus_Master")->currentText(), QStringLiteral("115200"));
    QCOMPARE(list("CB_Par_Modbus_Master")->currentText(), QStringLiteral("NONE"));
    QCOMPARE(list("CB_Stop_Modbus_Master")->currentText(), QStringLiteral("1 Stop Bit"));
    QCOMPARE(list("CB_ModMaster_EnableMode")->currentText(), QStringLiteral("0=Enable, 1=Disable"));
    QCOMPARE(edit("E_TO_Modbus_Master")->text(), QStringLiteral("1000"));
    QCOMPARE(edit("E_CD_Modbus_Master")->text(), QStringLiteral("100"));
    // Filling the controls is no change.
    QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);

    // Without an access table the poll field has no length: the highest
    // address is the whole IN area.
    open();
    // With no access table the poll field has length 0, so the limit is the whole IN size, 512.
    QCOMPARE(pollAddressRefusal(), pollRefusalText(512));

    // pollAddressRefusal restored the controls, so this OK saves the untouched defaults with no
    // message.
    click(button("Btn_OK"));
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Byte-for-byte comparison: any change in tag order, formatting or default values of the
    // written file fails here.
    QCOMPARE(fileBytes(parameterFile()), goldenNewProject());
}

void TestCommunicationDialog::numbersTypedAsHexAreStoredAsTyped()
{
    open();
    // Hex spellings pass the checks and are kept as typed rather than converted.
    typeInto(edit("E_IP3"), QStringLiteral("$10"));
    typeInto(edit("E_IP4"), QStringLiteral("0x10"));
    // The typed text counts as a change, so Cancel asks; the answer No keeps the dialog open for
    // the OK below.
    QVERIFY(pressCancel() == CancelOutcome::AskedAndStayed);
    click(button("Btn_OK"));
    QVERIFY(recordedTexts().isEmpty());
    const QByteArray saved = fileBytes(parameterFile());
    // The saved XML holds the text exactly as typed, in both spellings.
    QVERIFY(saved.contains("<PROFINET_IP3>$10</PROFINET_IP3><PROFINET_IP4>0x10</PROFINET_IP4>"));

    // The next opening shows them as stored.
    open();
    QCOMPARE(edit("E_IP3")->text(), QStringLiteral("$10"));
    QCOMPARE(edit("E_IP4")->text(), QStringLiteral("0x10"));
}

void TestCommunicationDialog::baudIndexOutsideListSavesMinusOne()
{
    // Only two tags are present; the missing ones show defaults, such as 168 for IP2.
    QVERIFY(writeFile(parameterFile(), "<Par_Gen><MODBUS_MASTER_BAUDRATE>12</MODBUS_MASTER_BAUDRATE>"
                                       "<PROFINET_IP1>10</PROFINET_IP1></Par_Gen>"));
    // Two openings: the first shows that Cancel finds nothing changed, and the second is saved.
    for (int opening = 0; opening < 2; ++opening) {
        open();
        // Index 12 lies outside the baud list, so the combo box has no current item.
        QCOMPARE(list("CB_Baud_Modbus_Master")->currentIndex(), -1);
        QCOMPARE(list("CB_Baud_Modbus_Master")->currentText(), QString());
        QCOMPARE(edit("E_IP1")->text(), QStringLiteral("10"));
        QCOMPARE(edit("E_IP2")->text(), QStringLiteral("168"));
        if (opening == 0)  // an index outside the list is no change
            QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);
    }
    click(button("Btn_OK"));
    QVERIFY(recordedTexts().isEmpty());
    // The empty selection is saved as index -1.
    QVERIFY(fileBytes(parameterFile()).contains("<MODBUS_MASTER_BAUDRATE>-1</MODBUS_MASTER_BAUDRATE>"));
}

void TestCommunicationDialog::refusedSave_data()
{
    // Columns of the table: the edit to type into, the text, an optional check box, access table
    // rows and the expected error.
    QTest::addColumn<QString>("edit");  // object name of the edit typed into
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("check");  // check box clicked first, if any
    QTest::addColumn<int>("requests");   // in the access table; -1: no table
    QTest::addColumn<QString>("message");

    // 256 is one past the largest octet.
    QTest::newRow("IP1 256") << "E_IP1" << "256" << "" << 0
                             << "Error PROFINET!! IP Address 1 must be between 0 and 255";
    QTest::newRow("port 34964") << "E_PORT" << "34964" << "" << 0
                                << "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 "
                                   "or 34964 or 10000 or 10001 or 5000";
    // Clicking the gateway box turns it on from its unchecked default; an empty octet is then
    // refused.
    QTest::newRow("gateway octet while used") << "E_GAT2" << "" << "CB_EN_GAT" << 0
                                              << "Error PROFINET!! GATEWAY IP 2 must be between 0 and 255";
    // 512 is one past the last OUT byte, 511.
    QTest::newRow("diagnostic byte past OUT") << "E_PROFINET_Diagnostic_Address" << "512"
                                              << "CB_PROFINET_En_Diagnostic" << 0
                                              << "Error PROFINET!! Diagnosis Address must be between 0 and 511";
    // 17 rows make the poll field 3 bytes long, so 512 - 3 = 509 is the highest address and 510 is
    // refused.
    QTest::newRow("poll field, 17 requests") << "E_PROFINET_ModPolls_Address" << "510"
                                             << "CB_PROFINET_En_Modbus_Poll" << 17
                                             << "Error PROFINET!! Modbus Polls Address must be between 0 and 509";
    // With no table the limit stays 512, and 513 is refused.
    QTest::newRow("poll field, no access table") << "E_PROFINET_ModPolls_Address" << "513"
                                                 << "CB_PROFINET_En_Modbus_Poll" << -1
                                                 << "Error PROFINET!! Modbus Polls Address must be between 0 and 512";
    QTest::newRow("time-out") << "E_TO_Modbus_Master" << "100001" << "" << 0
                              << "Error Modbus Master!! TimeOut must be between 0 and 100000ms";
}

void TestCommunicationDialog::refusedSave()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, check);
    QFETCH(int, requests);
    QFETCH(QString, message);
    // A row value of -1 leaves the access table absent.
    if (requests >= 0)
        QVERIFY(writeFile(accessFile(), accessTable(requests)));
    CommunicationDialog &d = *m_dialog;
    open();
    if (!check.isEmpty())
        click(d.findChild<QCheckBox *>(check));
    auto *field = d.findChild<QLineEdit *>(edit);
    QVERIFY(field);
    typeInto(field, text);
    click(button("Btn_OK"));

    // Exactly one error box with only an OK button, the dialog still open, and the typed text
    // kept.
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().buttons, MessageService::Buttons::Ok);
    QCOMPARE(records.first().text, message);
    QVERIFY(d.isVisible());
    QCOMPARE(field->text(), text);
    // A new project has no ParGen.xml, so its absence proves nothing was written.
    QVERIFY(!QFile::exists(parameterFile()));
}

void TestCommunicationDialog::collapseAndExpandPersist()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Fixed pixel geometry of the fully expanded dialog.
    QCOMPARE(d.height(), 872);
    QCOMPARE(d.width(), 312);
    QCOMPARE(group("GB_PROFINET")->geometry(), QRect(8, 70, 296, 414));
    QCOMPARE(group("GB_Modbus_Master")->geometry(), QRect(8, 490, 296, 328));
    QCOMPARE(button("Btn_OK")->geometry(), QRect(68, 831, 112, 28));
    QCOMPARE(button("Btn_Cancel")->geometry(), QRect(192, 831, 112, 28));
    QCOMPARE(edit("E_PORT")->geometry(), QRect(148, 188, 128, 21));
    QCOMPARE(edit("E_CD_Modbus_Master")->geometry(), QRect(200, 225, 74, 21));
    QCOMPARE(button("Btn_PROFINET_Collapse")->geometry(), QRect(280, 10, 11, 11));

    // Collapsing Modbus Master takes the height from 872 to 570, hides its controls and shows the
    // expand button in place of the collapse button.
    click(button("Btn_Modbus_Master_Collapse"));
    QCOMPARE(d.height(), 570);
    QVERIFY(!list("CB_Serial_Modbus_Master")->isVisible());
    QVERIFY(button("Btn_Modbus_Master_Expande")->isVisible());
    // Collapsing PROFINET as well takes it to 182.
    click(button("Btn_PROFINET_Collapse"));
    QCOMPARE(d.height(), 182);
    QVERIFY(!label("L_PROFINET_IP_Add")->isVisible());
    // The terms give the stacked positions: group top 70, a collapsed group of 26, a gap of 6,
    // another 26 and a margin of 13, so OK sits at 141.
    QCOMPARE(button("Btn_OK")->y(), 70 + 26 + 6 + 26 + 13);

    click(button("Btn_Cancel"));
    QVERIFY(!d.isVisible());
    // The collapsed state survives closing: the next showing is still 182 high.
    open();
    QCOMPARE(d.height(), 182);
    click(button("Btn_Modbus_Master_Expande"));
    // Only Modbus Master is open: its group starts at 70 + 26 + 6 = 102 under the collapsed
    // PROFINET group.
    QCOMPARE(d.height(), 484);
    QCOMPARE(group("GB_Modbus_Master")->y(), 102);
    QVERIFY(list("CB_Serial_Modbus_Master")->isVisible());
    QVERIFY(button("Btn_Modbus_Master_Collapse")->isVisible());
    click(button("Btn_PROFINET_Expande"));
    QCOMPARE(d.height(), 872);
    QVERIFY(label("L_PROFINET_IP_Add")->isVisible());
    // Layout changes are not edits.
    QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);
}

void TestCommunicationDialog::dotKeyMovesBetweenOctets()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Key events must reach the focused edit, so the window is made active first.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Pairs of start and expected focus: the dot moves from the last octet of one address to the
    // first octet of the next, and stays on the last gateway octet, which has no successor.
    const std::pair<const char *, const char *> steps[] = {
        {"E_IP1", "E_IP2"}, {"E_IP4", "E_SM1"}, {"E_SM4", "E_GAT1"}, {"E_GAT3", "E_GAT4"}, {"E_GAT4", "E_GAT4"}};
    for (const auto &[fromName, toName] : steps) {
        QLineEdit *from = edit(fromName);
        from->setFocus();
        // Cursor at the end, where a typed dot would otherwise be appended.
        from->end(false);
        const QString before = from->text();
        QTest::keyClick(from, '.');
        QCOMPARE(from->text(), before);
        QCOMPARE(QApplication::focusWidget(), edit(toName));
    }
    // A disabled successor keeps the focus where it is; the dot is still dropped.
    QLineEdit *ip4 = edit("E_IP4");
    edit("E_SM1")->setEnabled(false);
    ip4->setFocus();
    QTest::keyClick(ip4, '.');
    QCOMPARE(QApplication::focusWidget(), ip4);
    // The earlier steps left the default text of E_IP4 untouched, so it still reads "5".
    QCOMPARE(ip4->text(), QStringLiteral("5"));

    // Every other key reaches the field; only the checks judge it.
    QTest::keyClicks(ip4, QStringLiteral("a,"));
    QCOMPARE(ip4->text(), QStringLiteral("5a,"));
    QTest::keyClicks(edit("E_PORT"), QStringLiteral("."));
    // The port edit gets no dot handling and takes the dot as text.
    QCOMPARE(edit("E_PORT")->text(), QStringLiteral("2000."));
}

void TestCommunicationDialog::cancelAsksOnlyAfterChange()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Cancel with nothing changed: no question, hidden and Rejected.
    click(button("Btn_Cancel"));
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    open();
    typeInto(edit("E_TO_Modbus_Master"), QStringLiteral("250"));
    // The answer is queued before the click, since the question is asked during it.
    m_test->messages.queueAnswer(Answer::No);
    click(button("Btn_Cancel"));
    const QList<MessageService::Record> asked = m_test->messages.takeRecords();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Icon::Question);
    QCOMPARE(asked.first().buttons, MessageService::Buttons::YesNo);
    QCOMPARE(asked.first().text, LeaveQuestion);
    QVERIFY(d.isVisible());
    QCOMPARE(edit("E_TO_Modbus_Master")->text(), QStringLiteral("250"));

    // Yes leaves without saving: the dialog hides and no ParGen.xml appears.
    m_test->messages.queueAnswer(Answer::Yes);
    click(button("Btn_Cancel"));
    QCOMPARE(recordedTexts(), QStringList{LeaveQuestion});
    QVERIFY(!d.isVisible());
    QVERIFY(!QFile::exists(parameterFile()));
    open();
    // Nothing was saved, so the reopened dialog shows the default 1000 again.
    QCOMPARE(edit("E_TO_Modbus_Master")->text(), QStringLiteral("1000"));
    // The answer Yes does not carry over to the next showing.
    QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);

    // A check box and a list count as changes too.
    open();
    click(check("CB_EN_GAT"));
    QVERIFY(pressCancel() == CancelOutcome::AskedAndStayed);
    // Closes without the question, as closeBoxAndEscape checks, so the next showing starts fresh.
    d.close();
    open();
    QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);
    open();
    // Down moves the parity list from NONE, index 0, to index 1.
    QTest::keyClick(list("CB_Par_Modbus_Master"), Qt::Key_Down);
    QCOMPARE(list("CB_Par_Modbus_Master")->currentIndex(), 1);
    QVERIFY(pressCancel() == CancelOutcome::AskedAndStayed);
}

void TestCommunicationDialog::closeBoxAndEscape()
{
    CommunicationDialog &d = *m_dialog;
    open();
    typeInto(edit("E_IP1"), QStringLiteral("1"));
    d.close();  // the close box: no question, nothing saved
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    open();
    typeInto(edit("E_IP1"), QStringLiteral("1"));
    QTest::keyClick(&d, Qt::Key_Escape);  // like Cancel: asks, No keeps it open
    QCOMPARE(recordedTexts(), QStringList{LeaveQuestion});
    QVERIFY(d.isVisible());
    // Escape with the queued answer absent gets No: nothing is written.
    QVERIFY(!QFile::exists(parameterFile()));
}

void TestCommunicationDialog::unwritableTargetKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("folderGone");
    // Tests run as root, which ignores permission bits: the target is made
    // unwritable by structure instead.
    QTest::newRow("target is a folder") << false;
    QTest::newRow("project folder removed") << true;
}

// Both rows break the save after the dialog is open, so loading still succeeds.
void TestCommunicationDialog::unwritableTargetKeepsDialogOpen()
{
    QFETCH(bool, folderGone);
    CommunicationDialog &d = *m_dialog;
    open();
    if (folderGone)
        QVERIFY(QDir(projectFolder()).removeRecursively());
    else
        QVERIFY(QDir().mkpath(parameterFile() + QStringLiteral("/inside")));
    typeInto(edit("E_Profinet_Name_Station"), QStringLiteral("plc-7"));
    click(button("Btn_OK"));

    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    // The message is the native path, a newline and then the reason.
    QVERIFY2(records.first().text.startsWith(QDir::toNativeSeparators(parameterFile()) + u'\n'),
             qPrintable(records.first().text));
    QVERIFY(records.first().text.size() > parameterFile().size() + 1);  // the system's reason
    QVERIFY(d.isVisible());
    QCOMPARE(edit("E_Profinet_Name_Station")->text(), QStringLiteral("plc-7"));
    // Nothing was removed or created by the failed save.
    QCOMPARE(QFileInfo(parameterFile()).isDir(), !folderGone);

    // Once the project folder is back, the same values save.
    if (folderGone)
        QVERIFY(QDir().mkpath(projectFolder()));
    else
        QVERIFY(QDir(parameterFile()).removeRecursively());
    click(button("Btn_OK"));
    QVERIFY(!d.isVisible());
    QVERIFY(fileBytes(parameterFile()).contains("<PROFINET_NAME_STA>plc-7</PROFINET_NAME_STA>"));
}

void TestCommunicationDialog::unreadableFilesReportedInBoxAndWindow_data()
{
    QTest::addColumn<bool>("accessBroken");
    QTest::addColumn<QString>("shownIp1");
    // A malformed ParGen.xml leaves the defaults, where IP1 is 192.
    QTest::newRow("ParGen.xml malformed: defaults") << false << "192";
    // ParGen.xml is its own file: an unreadable access table does not keep
    // its values from the dialog.
    QTest::newRow("access table malformed: ParGen.xml still read") << true << "11";
}

void TestCommunicationDialog::unreadableFilesReportedInBoxAndWindow()
{
    QFETCH(bool, accessBroken);
    QFETCH(QString, shownIp1);
    CommunicationDialog &d = *m_dialog;
    QVERIFY(writeFile(parameterFile(), "<Par_Gen><PROFINET_IP1>10</PROFINET_IP1></Par_Gen>"));
    QVERIFY(writeFile(accessFile(), accessTable(9)));
    open();
    // Both files are good: the stored value shows and no warning line appears, with OK at its
    // usual 831.
    QCOMPARE(edit("E_IP1")->text(), QStringLiteral("10"));
    QVERIFY(!label("L_Load_Warning")->isVisible());
    QCOMPARE(button("Btn_OK")->y(), 831);
    // Nine requests take two bytes of the IN area.
    QCOMPARE(pollAddressRefusal(), pollRefusalText(510));
    // Saving port 4000 here means a later showing of 2000 proves the broken load did not keep it.
    typeInto(edit("E_PORT"), QStringLiteral("4000"));
    click(button("Btn_OK"));
    QVERIFY(!d.isVisible());

    const QString broken = accessBroken ? accessFile() : parameterFile();
    QVERIFY(writeFile(broken, "<Root><Open></Root>"));
    if (accessBroken)
        QVERIFY(writeFile(parameterFile(), "<Par_Gen><PROFINET_IP1>11</PROFINET_IP1></Par_Gen>"));
    // Each showing reports the file again, in a box and in the window, and
    // starts unchanged.
    for (int opening = 0; opening < 2; ++opening) {
        open();
        const QList<MessageService::Record> records = m_test->messages.takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().icon, Icon::Error);
        QVERIFY2(records.first().text.contains(QDir::toNativeSeparators(broken)), qPrintable(records.first().text));
        QVERIFY2(records.first().text.contains(QStringLiteral("line 1")), qPrintable(records.first().text));
        QVERIFY(d.isVisible());
        QCOMPARE(edit("E_IP1")->text(), shownIp1);
        QCOMPARE(edit("E_PORT")->text(), QStringLiteral("2000"));

        QLabel *warning = label("L_Load_Warning");
        QVERIFY(warning->isVisible());
        QVERIFY2(warning->text().contains(QFileInfo(broken).fileName()), qPrintable(warning->text()));
        QVERIFY(warning->text().contains(QStringLiteral("line 1")));
        // The warning mentions the poll address check only when the access table is the broken
        // file.
        QCOMPARE(warning->text().contains(QStringLiteral("Modbus Polls Address check")), accessBroken);
        // The line pushes the buttons down, inside the dialog.
        QVERIFY(button("Btn_OK")->y() >= warning->geometry().bottom());
        // The warning line grows the layout, and OK still ends inside the dialog.
        QVERIFY(button("Btn_OK")->geometry().bottom() < d.height());
        if (opening == 0)
            QVERIFY(pressCancel() == CancelOutcome::LeftWithoutAsking);
    }
    // An unreadable access table counts no requests.
    QCOMPARE(pollAddressRefusal(), pollRefusalText(accessBroken ? 512 : 510));

    // Only ParGen.xml is written here: a good one is saved without a question.
    if (accessBroken) {
        click(button("Btn_OK"));
        QVERIFY(recordedTexts().isEmpty());
        QVERIFY(!d.isVisible());
        QVERIFY(fileBytes(parameterFile()).contains("<PROFINET_IP1>11</PROFINET_IP1>"));
        // ParGen.xml was read whole, so no copy of the old file is made.
        QVERIFY(!QFile::exists(parameterFile() + QStringLiteral(".bak")));
        // A later showing with both files good has no warning line.
        QVERIFY(writeFile(accessFile(), accessTable(1)));
        open();
        // With both files readable again, the warning line hides and OK returns to 831.
        QVERIFY(!label("L_Load_Warning")->isVisible());
        QCOMPARE(button("Btn_OK")->y(), 831);
    }
}

void TestCommunicationDialog::okAfterIncompleteLoadAsksAndKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("backupBlocked");  // a folder stands where the copy goes
    // The PORT element is closed by an IP2 tag, so reading stops partway.
    const QByteArray mismatched = "<Par_Gen><PROFINET_IP1>10</PROFINET_IP1><PROFINET_PORT>4000</PROFINET_IP2>"
                                  "</Par_Gen><!--SW_VERSION = 1.817-->";
    QTest::newRow("end tag mismatched") << mismatched << false;
    QTest::newRow("root never closed") << QByteArray("<Par_Gen><PROFINET_IP1>10</PROFINET_IP1>") << false;
    // The first row's content, but with a folder at the copy's path.
    QTest::newRow("copy cannot be made") << mismatched << true;
}

void TestCommunicationDialog::okAfterIncompleteLoadAsksAndKeepsOldFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, backupBlocked);
    CommunicationDialog &d = *m_dialog;
    const QString backup = parameterFile() + QStringLiteral(".bak");
    QVERIFY(writeFile(parameterFile(), content));
    if (backupBlocked)
        QVERIFY(QDir().mkpath(backup + QStringLiteral("/inside")));
    open();
    // Opening reports the load error once, before any editing.
    QCOMPARE(m_test->messages.takeRecords().size(), 1);  // the load error
    QVERIFY(label("L_Load_Warning")->isVisible());
    typeInto(edit("E_Profinet_Name_Station"), QStringLiteral("plc-9"));

    // No: nothing written, the dialog keeps the user's values.
    click(button("Btn_OK"));
    // The question names both the file and its copy; with no answer queued the reply is not Yes,
    // and nothing is written.
    QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().buttons, MessageService::Buttons::YesNo);
    QVERIFY2(records.first().text.contains(QDir::toNativeSeparators(parameterFile())), qPrintable(records.first().text));
    QVERIFY(records.first().text.contains(QDir::toNativeSeparators(backup)));
    QVERIFY(d.isVisible());
    QCOMPARE(edit("E_Profinet_Name_Station")->text(), QStringLiteral("plc-9"));
    QCOMPARE(fileBytes(parameterFile()), content);
    QCOMPARE(QFileInfo(backup).isDir(), backupBlocked);

    // Yes: the old file is copied first, then replaced.
    m_test->messages.queueAnswer(Answer::Yes);
    click(button("Btn_OK"));
    records = m_test->messages.takeRecords();
    if (backupBlocked) {
        // No copy, no save: the reason is shown and everything stays.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(1).icon, Icon::Error);
        QVERIFY2(records.at(1).text.contains(QDir::toNativeSeparators(backup)), qPrintable(records.at(1).text));
        // Longer than the fixed wording, so the system's reason follows it.
        QVERIFY(records.at(1).text.size() > QStringLiteral("%1 was not saved: the copy of the old file, %2, could "
                                                           "not be made: ")
                                                    .arg(parameterFile(), backup)
                                                    .size());
        QVERIFY(d.isVisible());
        QCOMPARE(edit("E_Profinet_Name_Station")->text(), QStringLiteral("plc-9"));
        QCOMPARE(fileBytes(parameterFile()), content);
        return;
    }
    // Only the question: the copy and the save both succeeded.
    QCOMPARE(records.size(), 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The copy holds the old content exactly.
    QCOMPARE(fileBytes(backup), content);
    QVERIFY(fileBytes(parameterFile()).contains("<PROFINET_NAME_STA>plc-9</PROFINET_NAME_STA>"));

    // The saved file reads whole: the next OK asks nothing.
    open();
    QVERIFY(m_test->messages.takeRecords().isEmpty());
    QVERIFY(!label("L_Load_Warning")->isVisible());
    click(button("Btn_OK"));
    QVERIFY(recordedTexts().isEmpty());
    QVERIFY(!d.isVisible());
    // The whole file saved without a question, so the earlier copy was not replaced.
    QCOMPARE(fileBytes(backup), content);
}

void TestCommunicationDialog::stationNameTypedLowerAndLimited()
{
    // The stored name is 40 characters long, mixed case, and longer than typing allows.
    QVERIFY(writeFile(parameterFile(), "<Par_Gen><PROFINET_NAME_STA>Stored-Name-With-Forty-Characters-ABCDEF"
                                       "</PROFINET_NAME_STA></Par_Gen>"));
    open();
    QLineEdit *name = edit("E_Profinet_Name_Station");
    // A loaded name is shown as stored, capitals included; only typed text is changed.
    QCOMPARE(name->text(), QStringLiteral("Stored-Name-With-Forty-Characters-ABCDEF"));
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("X"));  // no room for more
    QCOMPARE(name->text().size(), 40);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("Stored-Name-With-Forty-Characters-ABCDE"));

    // Typed text becomes lower case.
    typeInto(name, QStringLiteral("PLC-Line-A"));
    QCOMPARE(name->text(), QStringLiteral("plc-line-a"));
    QTest::keyClicks(name, QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Typing stops at 31 characters: "plc-line-a" is 10, and 21 more fit.
    QCOMPARE(name->text(), QStringLiteral("plc-line-a-0123456789abcdefghij"));
    QCOMPARE(name->text().size(), 31);
    name->setCursorPosition(0);
    // At the limit, inserting at the front is refused as well.
    QTest::keyClicks(name, QStringLiteral("Q"));
    QCOMPARE(name->text().size(), 31);
}

void TestCommunicationDialog::portLabelFollowsLanguageAtNextOpening()
{
    CommunicationDialog &d = *m_dialog;
    open();
    QCOMPARE(label("L_PROFINET_Port")->text(), QStringLiteral("Tunneling Port"));
    click(button("Btn_Cancel"));

    const QString languageFolder = m_test->session.workspace().languageFolder();
    QVERIFY(QDir().mkpath(languageFolder));
    // A language file of key = text lines ended by CRLF, giving two entries.
    QVERIFY(writeFile(languageFolder + QStringLiteral("/Italiano.lng"),
                      "STR151 = Porta tunnel\r\nSTR89 = INDIRIZZO IP\r\n"));
    // Switches the session to the new language and loads it; the open dialog is not told.
    m_test->session.settings().language = QStringLiteral("Italiano");
    m_test->session.loadLanguage();

    open();
    // The port label takes the new text at the next showing without retranslate.
    QCOMPARE(label("L_PROFINET_Port")->text(), QStringLiteral("Porta tunnel"));
    QCOMPARE(label("L_PROFINET_IP_Add")->text(), QStringLiteral("IP ADDRESS"));  // until retranslate
    d.retranslate();
    QCOMPARE(label("L_PROFINET_IP_Add")->text(), QStringLiteral("INDIRIZZO IP"));
    // The collapse and expand tool tips keep the English text with this language file.
    QCOMPARE(button("Btn_PROFINET_Collapse")->toolTip(), QStringLiteral("Collapse"));
    QCOMPARE(button("Btn_Modbus_Master_Expande")->toolTip(), QStringLiteral("Expand"));
}

void TestCommunicationDialog::activationKeepsTitleOnScreen()
{
    CommunicationDialog &d = *m_dialog;
    open();
    // Puts the top of the window 60 pixels above the screen.
    d.move(40, -60);
    QEvent activate(QEvent::WindowActivate);
    // A sent WindowActivate event is enough: the dialog moves back to y 0 and keeps x 40.
    QCoreApplication::sendEvent(&d, &activate);
    QCOMPARE(d.y(), 0);
    QCOMPARE(d.x(), 40);
}

// Creates the application object that the widgets need and runs every private slot as a case.
QTEST_MAIN(TestCommunicationDialog)
#include "tst_communicationdialog.moc"
