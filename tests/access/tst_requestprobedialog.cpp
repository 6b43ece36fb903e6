// Test in Set Modbus Access: the request of the current row, as the grid
// holds it, sent once to a Modbus RTU slave on the far end of a
// pseudo-terminal pair, and its answer shown.

#include "support/ProbeRow.h"
#include "AccessGridCells.h"
#include "TestContext.h"
#include "support/PtyModbusSlave.h"

#include "access/AccessFile.h"
#include "access/ui/AccessTableDialog.h"
#include "access/ui/RequestProbeDialog.h"
#include "comm/ParGenFile.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

namespace {

// Matches the Slave ID "7" in most rows. Row 4 names slave 8, so nothing answers it.
constexpr int SlaveId = 7;

}  // namespace

// Each private slot is a Qt Test function. Qt Test runs init before each one and cleanup after it,
// so every test starts from freshly written files, a new dialog and a new slave.
class TstRequestProbeDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsShowTheAnswer_data();
    void readsShowTheAnswer();
    void confirmedWriteOfTheEditedRow();
    void writeNotConfirmedSendsNothing();
    void refusals_data();
    void refusals();
    void testButtonFollowsTheLanguage();

private:
    void showTable();
    // Makes row (from 1) of the list the current one and presses Test.
    void testRow(AccessList list, int row);
    // The probe window after Test, with the slave's device typed as its port.
    RequestProbeDialog *probeWindow();
    // Presses Send and waits for the answer to be shown.
    void sendAndWait(RequestProbeDialog *probe);
    // The read grid is found by object name. The write grid comes from writeGridOf.
    QTableView *grid(AccessList list) const;
    // Looks up a descendant by object name and asserts it exists. Callers depend on the widget
    // being there rather than checking for null.
    template <typename T>
    T *child(QWidget *parent, const char *name) const
    {
        auto *found = parent->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }

    // Lives as long as the test object, so it is shared by every test function. This is why init
    // wipes its program folder first.
    QTemporaryDir m_dir;
    std::unique_ptr<TestContext> m_test;
    std::unique_ptr<AccessTableDialog> m_dialog;
    std::unique_ptr<PtyModbusSlave> m_slave;
};

void TstRequestProbeDialog::init()
{
    const QString root = m_dir.path() + "/program";
    // Removes what the previous test function wrote, such as the language file or saved edits, so
    // each test starts clean.
    QDir(root).removeRecursively();
    m_test = std::make_unique<TestContext>(root);
    const Project project = m_test->session.projectNamed("P");
    QVERIFY(QDir().mkpath(project.folder()));
    m_test->openProject(project.folder());

    // The baud rate and parity values are stored as codes. The test expects them to show as "9600
    // baud, parity ODD" in L_Serial_Line. The 200 ms time-out reappears in the absent-slave
    // answer.
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::MODBUS_MASTER_BAUDRATE] = "3";  // 9600
    set[ParGenPar::MODBUS_MASTER_PARITY] = "1";    // ODD
    set[ParGenPar::MODBUS_MASTER_TIMEOUT] = "200";
    AccessTable table;
    // A disabled row can still be probed; data row 2 sends it.
    AccessRow disabled = probeRow("7", "Coil Status", "5", "10");
    disabled.enable = "N";
    // The list order fixes the row numbers the tests use. Rows 1–4 reach the slave, row 5 is
    // refused for NPoint "x", and row 6 lies past the list and is blank.
    table.read = {probeRow("7", "Holding Register", "10", "3"), disabled,
                  probeRow("7", "Input Register", "1000", "2"), probeRow("8", "Holding Register", "0", "1"),
                  probeRow("7", "Holding Register", "0", "x")};
    // This row is sent unedited by writeNotConfirmedSendsNothing (address 20, count 2).
    table.write = {probeRow("7", "Holding Register", "20", "2")};
    QString error;
    QVERIFY2(writeParGenFile(project.parameterFile(), set, &error), qPrintable(error));
    QVERIFY2(saveAccessFile(project.accessFile(), table, &error), qPrintable(error));

    m_slave = std::make_unique<PtyModbusSlave>(SlaveId);
    QVERIFY2(m_slave->start(&error), qPrintable(error));
    // Coil 5+i takes bit i of the pattern. For example, i=0 gives 1, i=1 and 2 give 0, and i=3 and
    // 4 give 1. This yields exactly the 5…14 values expected in the coils case. Ten coils need two
    // bytes in the answer.
    for (int i = 0; i < 10; ++i)
        m_slave->setCoil(5 + i, (0b1100011001 >> i) & 1);
    // 0xBEEF is 48879. Register 12 is never set and is expected to read 0.
    m_slave->setHoldingRegister(10, 0xBEEF);
    m_slave->setHoldingRegister(11, 1);
    // Built only after both files exist, so its grids show the saved rows.
    m_dialog = std::make_unique<AccessTableDialog>(m_test->context());
}

// The dialog goes first because it was built from the context held by m_test. The slave is stopped
// last.
void TstRequestProbeDialog::cleanup()
{
    m_dialog.reset();
    m_test.reset();
    m_slave.reset();
}

// The window must be active and exposed before simulated clicks can land on it.
void TstRequestProbeDialog::showTable()
{
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

QTableView *TstRequestProbeDialog::grid(AccessList list) const
{
    return list == AccessList::Read ? child<QTableView>(m_dialog.get(), "ACG_Modbus_Read")
                                    : writeGridOf(m_dialog.get());
}

// The tab is switched first so the chosen grid is on the visible page. Row is counted from 1, so
// the model index uses row-1. Scrolling keeps the cell inside the viewport, so the click at its
// centre hits it.
void TstRequestProbeDialog::testRow(AccessList list, int row)
{
    child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(list == AccessList::Read ? 0 : 1);
    QTableView *view = grid(list);
    const QModelIndex index = view->model()->index(row - 1, 2);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::mouseClick(child<FlatButton>(m_dialog.get(), "Btn_Test"), Qt::LeftButton);
}

// Returns null when no visible probe window exists; refusals uses this to prove none opened.
// selectAll makes the typed device path replace the current port text.
RequestProbeDialog *TstRequestProbeDialog::probeWindow()
{
    auto *probe = m_dialog->findChild<RequestProbeDialog *>();
    if (!probe || !probe->isVisible())
        return nullptr;
    QLineEdit *port = child<QComboBox>(probe, "CB_Serial_Port")->lineEdit();
    port->selectAll();
    QTest::keyClicks(port, m_slave->devicePath());
    return probe;
}

void TstRequestProbeDialog::sendAndWait(RequestProbeDialog *probe)
{
    // The spy exists before the click, so an answer arriving quickly is still caught.
    QSignalSpy finished(probe, &RequestProbeDialog::exchangeFinished);
    FlatButton *send = child<FlatButton>(probe, "Btn_Send");
    QVERIFY(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    // The window waits for the answer without blocking: Send is off until
    // the answer is shown.
    QVERIFY(!send->isEnabled());
    QVERIFY(finished.wait(10000));
    QVERIFY(send->isEnabled());
}

// Row 3 asks for an address the slave does not hold, which yields exception 2. Row 4 addresses
// slave 8, which gets no reply before the 200 ms time-out.
void TstRequestProbeDialog::readsShowTheAnswer_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("requestText");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("values");

    QTest::newRow("holding registers") << 1 << "Slave 7, function 3 (Holding Register), address 10, count 3"
                                       << "The slave answered."
                                       << "10     0xBEEF  48879\n11     0x0001  1\n12     0x0000  0";
    QTest::newRow("coils across a byte, disabled row")
        << 2 << "Slave 7, function 1 (Coil Status), address 5, count 10" << "The slave answered."
        << "5      1\n6      0\n7      0\n8      1\n9      1\n10     0\n11     0\n12     0\n13     1\n14     1";
    QTest::newRow("illegal address") << 3 << "Slave 7, function 4 (Input Register), address 1000, count 2"
                                     << "The slave answered with exception 2: illegal data address." << "";
    QTest::newRow("absent slave") << 4 << "Slave 8, function 3 (Holding Register), address 0, count 1"
                                  << "No answer within the time-out of 200 ms." << "";
}

void TstRequestProbeDialog::readsShowTheAnswer()
{
    QFETCH(int, row);
    QFETCH(QString, requestText);
    QFETCH(QString, answer);
    QFETCH(QString, values);
    showTable();
    testRow(AccessList::Read, row);
    // No error box may appear for a row that can be sent.
    QCOMPARE(m_test->messages.takeRecords().size(), 0);
    RequestProbeDialog *probe = probeWindow();
    QVERIFY(probe);
    QCOMPARE(child<QLabel>(probe, "L_Request")->text(), requestText);
    QCOMPARE(child<QLabel>(probe, "L_Serial_Line")->text(), QString("9600 baud, parity ODD, 1 Stop Bit, time-out 200 ms"));
    // Values are typed only for write requests.
    QVERIFY(!child<QLineEdit>(probe, "ED_Values")->isVisible());
    sendAndWait(probe);
    QCOMPARE(child<QLabel>(probe, "L_Answer")->text(), answer);
    QCOMPARE(child<QPlainTextEdit>(probe, "ME_Answer_Values")->toPlainText(), values);
    // The slave counts no request for row 4, because that row addresses slave 8.
    QCOMPARE(m_slave->requestCount(), row == 4 ? 0 : 1);
}

// The row as edited in the grid, not yet saved, goes out; the values typed
// reach the slave after Yes.
void TstRequestProbeDialog::confirmedWriteOfTheEditedRow()
{
    showTable();
    // Address 30 differs from the saved 20. Seeing 30 in the request proves the grid's unsaved row
    // is the one sent.
    setRow(grid(AccessList::Write), 1, {"Y", "7", "Holding Register", "30", "2"});
    testRow(AccessList::Write, 1);
    RequestProbeDialog *probe = probeWindow();
    QVERIFY(probe);
    QCOMPARE(child<QLabel>(probe, "L_Request")->text(),
             QString("Slave 7, function 16 (Holding Register), address 30, count 2"));
    QLineEdit *values = child<QLineEdit>(probe, "ED_Values");
    QVERIFY(values->isVisible());
    // Typed in hex; the confirmation shows it in decimal as 4660.
    QTest::keyClicks(values, "0x1234, 7");
    // Queued before Send because the confirmation is asked inside the send.
    m_test->messages.queueAnswer(Answer::Yes);
    sendAndWait(probe);
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Confirmation);
    QCOMPARE(records.first().text, QString("Write to slave 7 with function 16 from address 30 the values 4660, 7?"));
    QCOMPARE(child<QLabel>(probe, "L_Answer")->text(), QString("The slave answered."));
    QCOMPARE(m_slave->holdingRegister(30), quint16(0x1234));
    QCOMPARE(m_slave->holdingRegister(31), quint16(7));
    QCOMPARE(m_slave->requestCount(), 1);
}

void TstRequestProbeDialog::writeNotConfirmedSendsNothing()
{
    showTable();
    testRow(AccessList::Write, 1);
    RequestProbeDialog *probe = probeWindow();
    QVERIFY(probe);
    QLineEdit *values = child<QLineEdit>(probe, "ED_Values");
    // A count that does not fit NPoint is refused before any question.
    QTest::keyClicks(values, "5");
    QTest::mouseClick(child<FlatButton>(probe, "Btn_Send"), Qt::LeftButton);
    QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().text, QString("2 values are needed, 1 were typed."));

    // Appended to the "5" already typed, giving "5,6", which the question shows as "5, 6".
    QTest::keyClicks(values, ",6");
    m_test->messages.queueAnswer(Answer::No);
    QTest::mouseClick(child<FlatButton>(probe, "Btn_Send"), Qt::LeftButton);
    records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().text, QString("Write to slave 7 with function 16 from address 20 the values 5, 6?"));
    // After No, no answer is shown and the slave receives nothing.
    QVERIFY(child<QLabel>(probe, "L_Answer")->text().isEmpty());
    QCOMPARE(m_slave->requestCount(), 0);
}

// A row that cannot be sent is named in an error box and no window opens.
void TstRequestProbeDialog::refusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("NPoint not a number") << 5 << "[Modbus Read] Row 5 cannot be sent: NPoint \"x\" is not a number.";
    // Only five read rows exist, so row 6 is the empty line after the list.
    QTest::newRow("blank row after the list") << 6 << "[Modbus Read] Row 6 cannot be sent: Slave ID is blank.";
}

void TstRequestProbeDialog::refusals()
{
    QFETCH(int, row);
    QFETCH(QString, message);
    showTable();
    testRow(AccessList::Read, row);
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().text, message);
    QVERIFY(!probeWindow());
}

void TstRequestProbeDialog::testButtonFollowsTheLanguage()
{
    showTable();
    FlatButton *test = child<FlatButton>(m_dialog.get(), "Btn_Test");
    QCOMPARE(test->text(), QString("Test"));
    // Right of Import CSV, inside the window's 1020 pixels.
    QCOMPARE(test->geometry(), QRect(946, 6, 66, 28));
    const QString languages = m_test->session.workspace().languageFolder();
    QVERIFY(QDir().mkpath(languages));
    QFile file(languages + "/Italiano.lng");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These two entries supply the Test and Send texts checked below.
    file.write("STR2370 = Prova\r\nSTR2374 = Invia\r\n");
    file.close();
    m_test->session.settings().language = "Italiano";
    m_test->session.loadLanguage();
    // The already open dialog keeps its old texts until retranslate is called. The probe window
    // opened afterwards picks up the new language itself.
    m_dialog->retranslate();
    QCOMPARE(test->text(), QString("Prova"));
    testRow(AccessList::Read, 1);
    RequestProbeDialog *probe = probeWindow();
    QVERIFY(probe);
    QCOMPARE(child<FlatButton>(probe, "Btn_Send")->text(), QString("Invia"));
}

QTEST_MAIN(TstRequestProbeDialog)
#include "tst_requestprobedialog.moc"
