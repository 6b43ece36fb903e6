// The road of one configuration, as a new user takes it: the real main
// window in an empty program folder, every step in order, from the new
// project to the device update, the options and a restart.
//
// The test functions run in declaration order and share one main window;
// a failed step skips the rest of the road. Every datagram and echo
// request goes to 127.0.0.0/8 only.

#include "TestContext.h"
#include "FindPart.h"

#include "access/ui/AccessTableDialog.h"
#include "advanced/DeviceLink.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "comm/ui/CommunicationDialog.h"
#include "foundation/SettingsFile.h"
#include "foundation/XmlReading.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "platform/IcmpEcho.h"
#include "platform/SystemIcmpEcho.h"
#include "shell/MainWindow.h"
#include "shell/NewProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/ShellTexts.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "update/ui/UpdateTexts.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ListDelegate.h"
#include "widgets/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

namespace {

// Upper bound in milliseconds for each wait on the event loop here, in the QTRY checks and in
// drive().
constexpr int WaitMs = 5000;

// Only dotted IPv4 text whose top octet is 127 passes; anything parseIpv4Text rejects, such as a
// host name, does not.
bool isLoopback(const QString &host)
{
    quint32 address = 0;
    return parseIpv4Text(host.trimmed(), &address) && (address >> 24) == 127;
}

// The dialog's echo client behind a guard: a request to an address outside
// 127.0.0.0/8 is never sent and is remembered, so the test fails.
class LoopbackEcho : public IcmpEcho {
public:
    explicit LoopbackEcho(bool real) : m_real(real) {}
    int echo(const QString &host, std::chrono::milliseconds timeout) override
    {
        // Each host is recorded before the check, so step 5 can afterwards require that every
        // request went to loopback and that at least one was made.
        hosts.append(host);
        if (!isLoopback(host))
            return 0;
        // Without an ICMP socket, a reply as the system's client reports it:
        // IP header, ICMP header and the payload.
        return m_real ? m_system.echo(host, timeout) : 20 + 8 + SystemIcmpEcho::PayloadSize;
    }
    QStringList hosts;

private:
    bool m_real;
    SystemIcmpEcho m_system;
};

// A file that cannot be opened reads as empty, so the comparisons that follow fail instead of
// stopping the run.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Sums the 2044 bytes that precede a block's last 32-bit word; step 5 requires that word to equal
// this sum.
quint32 byteSum(const QByteArray &block)
{
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += quint8(block.at(i));
    return sum;
}

QStringList texts(const QList<MessageService::Record> &records)
{
    QStringList result;
    for (const MessageService::Record &r : records)
        result.append(r.text);
    return result;
}

// The texts of the four octet edits <prefix>1 to <prefix>4 of a dialog.
QStringList octets(const QObject *dialog, const QString &prefix = QStringLiteral("E_IP"))
{
    QStringList result;
    for (int i = 1; i <= 4; ++i)
        result.append(findPart<QLineEdit>(dialog, prefix + QString::number(i))->text());
    return result;
}

// Clicks a check box on its box, as a user aims at it.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces the text of an edit: click into it, select all, type.
void type(QLineEdit *edit, const QString &text)
{
    // The check keeps the test from typing where a user could not; the object name tells which
    // edit it was.
    QVERIFY2(edit->isVisible() && edit->isEnabled(), qPrintable(edit->objectName()));
    QTest::mouseClick(edit, Qt::LeftButton);
    // Select-all first makes the typed text replace the old one. The final check shows that
    // nothing in the edit altered it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

// Types an address into four octet boxes the way a user does: into the
// first box, with "." moving on to the next one.
void typeAddress(QLineEdit *first, const QString &address)
{
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    // Each key goes to whichever widget has focus at that moment. When the dialog moves focus on
    // ".", the next digits therefore land in the next box; callers check the result with octets().
    for (const QChar c : address) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, c.toLatin1());
    }
}

void openTab(QTabWidget *tabs, QWidget *page)
{
    QTabBar *bar = tabs->tabBar();
    // Clicking the tab on the bar, rather than setting the index, goes through the same path as a
    // user's click.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    QCOMPARE(tabs->currentWidget(), page);
}

// Cells of an access grid; rows from 1 as the grid shows them.
QString cell(const QTableView *grid, int row, int column)
{
    // EditRole gives the stored value, which is compared with what was typed or chosen. The grid's
    // rows count from 1, the model's from 0.
    return grid->model()->index(row - 1, column).data(Qt::EditRole).toString();
}

void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    // A cell out of view has a visual rectangle outside the viewport, where a click would miss;
    // scrolling first avoids that.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// A text cell: click, F2, select all, type, Enter.
void typeCell(QTableView *grid, int row, int column, const QString &text)
{
    clickCell(grid, row, column);
    // F2 opens the editor on the cell the click just made current.
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "no text editor opened");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The committed value can reach the model after the key, so the check waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(cell(grid, row, column), text, WaitMs);
}

// A list cell: click, F2, type the first word of the item (a blank would
// open the list), arrow down to it, Enter.
void chooseCell(QTableView *grid, int row, int column, const QString &item)
{
    clickCell(grid, row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY2(editor, "no list opened");
    QTest::keyClicks(editor, item.section(QLatin1Char(' '), 0, 0));
    // Typing the first word lands on its first match. Up to four Down presses then move on to the
    // exact item; one further away fails the comparison.
    for (int i = 0; i < 4 && editor->currentText() != item; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->currentText(), item);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(cell(grid, row, column), item, WaitMs);
}

// A check-box cell: one click turns it over to the expected text.
void tickCell(QTableView *grid, int row, int column, const QString &expected)
{
    clickCell(grid, row, column);
    QCOMPARE(cell(grid, row, column), expected);
}

// Enters the cells of a row, each by the editor of its column: the text of
// a text or list cell, the text a check-box cell turns to.
void enterRow(QTableView *grid, int row, const QList<std::pair<int, const char *>> &cells)
{
    for (const auto &[column, text] : cells) {
        // The column's delegate decides how a cell is entered, so one row list works for
        // check-box, list and text columns alike.
        QAbstractItemDelegate *editor = grid->itemDelegateForColumn(column);
        if (qobject_cast<CheckBoxDelegate *>(editor))
            tickCell(grid, row, column, QLatin1String(text));
        else if (qobject_cast<ListDelegate *>(editor))
            chooseCell(grid, row, column, QLatin1String(text));
        else
            typeCell(grid, row, column, QLatin1String(text));
        // Stops at the first failing cell, so later cells are not entered into a grid left in an
        // unexpected state.
        if (QTest::currentTestFailed())
            return;
    }
}

// The second stage of the Update Device dialog: the choice of what to
// update with its execute button, the address stage's Next hidden.
bool inSecondStage(const UpdateDeviceDialog *dialog)
{
    return findPart<QAbstractButton>(dialog, QStringLiteral("Btn_Update"))->isVisible()
        && !findPart<QAbstractButton>(dialog, QStringLiteral("Btn_Next"))->isVisible();
}

}  // namespace

class TstRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyFolderNeedsAProject();
    void step1CreatesTheProject();
    void step2SetsTheCommunication();
    void step3FillsTheAccessTable();
    void step4WritesTheGsdmlFile();
    void icmpEchoOnLoopback();
    void step5CompilesPingsAndUpdates();
    void optionsSwitchLanguageAndReadThePolls();
    void closeKeepsTheSettingsAndRestartRestores();

private:
    // Starts the program on m_programFolder as main() does: a new session, the
    // main window and its dialogs.
    void startProgram();
    // Clicks a button of the main window, which opens dialog modally;
    // action drives the dialog, which is closed afterwards if still open.
    void drive(QAbstractButton *button, QDialog *dialog, const std::function<void()> &action);
    QString projectFile(const QString &name) const;
    // A control of the main window itself, not of one of its dialogs.
    template <class T>
    T *windowPart(const char *name) const
    {
        // Direct children only, so a control with the same name inside a dialog parented to the
        // window is not taken.
        return findPart<T>(m_window.get(), QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    template <class T>
    T *dialog() const
    {
        return findWindow<T>(m_window.get());
    }
    // Taking the records empties them. init() does this so each step sees only the messages it
    // caused.
    QList<MessageService::Record> takeRecords() { return m_context->messages.takeRecords(); }
    Session &session() { return m_context->session; }

    QTemporaryDir m_dir;
    QString m_programFolder;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    // Set by cleanup() after a failure; init() then skips every later step, since each builds on
    // the one before.
    bool m_broken = false;
    // True only after icmpEchoOnLoopback got an answer; step 5's LoopbackEcho then sends real echo
    // requests.
    bool m_icmp = false;
};

void TstRoad::startProgram()
{
    // The window is given the context's context(), so the context is built first and, in
    // cleanupTestCase, destroyed last.
    m_context = std::make_unique<TestContext>(m_programFolder);
    m_context->session.programRunner().setLimit(std::chrono::seconds(60));
    m_window = std::make_unique<MainWindow>(m_context->context());
    // Dialogs are created before the window shows, so dialog<T>() finds them in every step.
    m_window->createDialogs();
    m_window->show();
}

void TstRoad::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_programFolder = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(m_programFolder));
    // The folder must be empty, so the folders checked in the first step come from the program's
    // own start.
    QVERIFY(QDir(m_programFolder).isEmpty());
    startProgram();
    // Making the window active and waiting until it is exposed lets the mouse and key events of
    // the first step reach it.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstRoad::init()
{
    if (m_broken)
        QSKIP("an earlier step of the road failed");
    takeRecords();
}

void TstRoad::cleanup()
{
    if (QTest::currentTestFailed())
        m_broken = true;
}

void TstRoad::cleanupTestCase()
{
    m_window.reset();  // before the session it was given
    m_context.reset();
}

void TstRoad::drive(QAbstractButton *button, QDialog *dialog, const std::function<void()> &action)
{
    // The flag sits in shared storage so the queued lambda's copy and this function see the same
    // value. The QPointer turns null if the dialog is destroyed before the check.
    auto done = std::make_shared<bool>(false);
    QPointer<QDialog> expected = dialog;
    const QString name = dialog->objectName();
    // Queued before the click: exec() of the modal dialog runs its own event loop, which fires
    // this timer while the dialog is open. If no dialog opens, the timer fires during the wait
    // below, and the lambda finds no modal to match.
    QTimer::singleShot(0, dialog, [done, expected, name, action] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool opened = modal && modal == expected.data();
        if (opened) {
            QApplication::setActiveWindow(modal);
            action();
        }
        // Rejecting ends exec(), so the click returns even when action left the dialog open or
        // some other modal appeared.
        if (modal && modal->isVisible())  // whatever opened, the road must not hang on it
            modal->reject();
        *done = true;
        // QFAIL here leaves only the lambda. Callers must check QTest::currentTestFailed() after
        // drive, as every step does.
        if (!opened)
            QFAIL(qPrintable(QStringLiteral("%1 did not open").arg(name)));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits until the lambda has run, whether or not the dialog opened.
    QTRY_VERIFY_WITH_TIMEOUT(*done, WaitMs);
}

QString TstRoad::projectFile(const QString &name) const
{
    return m_programFolder + QStringLiteral("/PROJECTS/line3/") + name;
}

void TstRoad::emptyFolderNeedsAProject()
{
    // Starting on an empty folder creates these three folders.
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY(QFileInfo(m_programFolder + QLatin1Char('/') + QLatin1String(folder)).isDir());
    QCOMPARE(windowPart<QLabel>("L_Name_Conf")->text(), session().text(ShellTexts::NoProjectOpen));
    QCOMPARE(windowPart<QLabel>("L_Name_Conf_L2")->text(), session().text(ShellTexts::UseFirstStep));

    bool opened = false;
    // A modal dialog would run this timer in its own loop while it is active; otherwise
    // processEvents below runs it. Without a project, no dialog opens and only an error is
    // recorded.
    QTimer::singleShot(0, [&opened] { opened = QApplication::activeModalWidget() != nullptr; });
    QTest::mouseClick(windowPart<QAbstractButton>("Btn_Prm_Gen"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().text, QStringLiteral("Error! Project not Valid"));
}

void TstRoad::step1CreatesTheProject()
{
    auto *d = dialog<NewProjectDialog>();
    drive(windowPart<QAbstractButton>("Btn_New"), d, [d] {
        // The name line3 is the one projectFile() builds every path from.
        QTest::keyClicks(findPart<QLineEdit>(d, QStringLiteral("E_New_Proj")), QStringLiteral("line3"));
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_OK")), Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(takeRecords().isEmpty());
    QCOMPARE(windowPart<QLabel>("L_Name_Conf")->text(), session().text(ShellTexts::ProjectOpen));
    QCOMPARE(windowPart<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("line3"));
    QVERIFY(QFileInfo(projectFile(QStringLiteral("bin"))).isDir());
    QVERIFY(session().hasProject());
    QCOMPARE(session().project()->parameterFile(), projectFile(QStringLiteral("ParGen.xml")));
}

void TstRoad::step2SetsTheCommunication()
{
    auto *d = dialog<CommunicationDialog>();
    drive(windowPart<QAbstractButton>("Btn_Prm_Gen"), d, [this, d] {
        auto *firstOctet = findPart<QLineEdit>(d, QStringLiteral("E_IP1"));
        QCOMPARE(firstOctet->text(), QStringLiteral("192"));  // the default, replaced before anything is sent
        // The dots move focus from box to box, so the four edits end up holding one octet each.
        typeAddress(firstOctet, QStringLiteral("127.0.0.1"));
        QCOMPARE(octets(d), QStringList({"127", "0", "0", "1"}));
        type(findPart<QLineEdit>(d, QStringLiteral("E_NB_IN_PROFINET")), QStringLiteral("32"));
        type(findPart<QLineEdit>(d, QStringLiteral("E_NB_OUT_PROFINET")), QStringLiteral("64"));
        auto *modbusPolls = findPart<QCheckBox>(d, QStringLiteral("CB_PROFINET_En_Modbus_Poll"));
        // The box is clicked rather than set, and it is checked before the poll address edit is
        // typed into.
        clickBox(modbusPolls);
        QVERIFY(modbusPolls->isChecked());
        type(findPart<QLineEdit>(d, QStringLiteral("E_PROFINET_ModPolls_Address")), QStringLiteral("28"));
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_OK")), Qt::LeftButton);
        QVERIFY2(!d->isVisible(), qPrintable(texts(takeRecords()).join('\n')));
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(takeRecords().isEmpty());

    const QString parameterFile = session().project()->parameterFile();
    QVERIFY(fileBytes(parameterFile).contains("<!--SW_VERSION = 1.817-->"));
    const XmlTree tree = readXmlFile(parameterFile);
    QCOMPARE(tree.status, LoadStatus::Loaded);
    const XmlNode root = tree.root();
    // The device name is the one value not typed; it keeps its default and reappears in the GSDML
    // file and the banks.
    const QList<std::pair<const char *, const char *>> expected = {
        {"PROFINET_IP1", "127"},          {"PROFINET_IP2", "0"},          {"PROFINET_IP3", "0"},
        {"PROFINET_IP4", "1"},            {"MODBUS_MASTER_NB_IN", "32"},  {"MODBUS_MASTER_NB_OUT", "64"},
        {"PROFINET_ENABLE_MODBUS_POLLS", "1"}, {"PROFINET_MODBUS_POLLS_ADDRESS", "28"},
        {"PROFINET_NAME_STA", "devicename1"}};
    // The "(missing)" default makes an absent element show by name in a failure.
    for (const auto &[element, text] : expected)
        QCOMPARE(childTextDef(root, QLatin1String(element), QStringLiteral("(missing)")), QLatin1String(text));
}

void TstRoad::step3FillsTheAccessTable()
{
    auto *d = dialog<AccessTableDialog>();
    const QString accessFile = session().project()->accessFile();
    drive(windowPart<QAbstractButton>("Btn_ModM_SetAccess"), d, [this, d, accessFile] {
        auto *tabs = findPart<QTabWidget>(d, QStringLiteral("PageControl1"));
        auto *read = findPart<QTableView>(d, QStringLiteral("ACG_Modbus_Read"));
        auto *ok = findPart<QAbstractButton>(d, QStringLiteral("Btn_OK"));
        // Read row 1: four holding registers placed too far in the 64-byte input area.
        enterRow(read, 1, {{2, "1"}, {3, "Holding Register"}, {4, "0"}, {5, "4"}, {6, "1000"}, {7, "3"},
                           {8, "60"}, {10, "Y"}, {12, "tank level"}});
        // Read row 2: kept but disabled.
        enterRow(read, 2, {{1, "N"}, {2, "2"}, {3, "Input Register"}, {4, "100"}, {5, "2"}, {6, "500"},
                           {7, "0"}, {8, "8"}, {12, "spare"}});
        // Write row 1: eight coils on change, from bit 2 of byte 0 of the output area.
        openTab(tabs, findPart<QWidget>(d, QStringLiteral("TS_Modbus_Write")));
        enterRow(findPart<QTableView>(d, QStringLiteral("ACG_Modbus_Write")), 1,
                 {{2, "3"}, {3, "Coil Status"}, {4, "16"}, {5, "8"}, {6, "500"}, {7, "Y"}, {8, "3"}, {9, "0"},
                  {10, "2"}, {14, "valves"}});

        // Row 1's four registers take eight bytes from position 60, that is 60 to 67, past the
        // 64-byte input area set in step 2. OK is refused, the dialog stays open and no access
        // file exists yet.
        QTest::mouseClick(ok, Qt::LeftButton);
        const QList<MessageService::Record> refused = takeRecords();
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().icon, Icon::Error);
        QCOMPARE(refused.first().text,
                 QStringLiteral("Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"));
        QVERIFY(d->isVisible());
        QVERIFY(!QFileInfo::exists(accessFile));

        openTab(tabs, findPart<QWidget>(d, QStringLiteral("TS_Modbus_Read")));
        QCOMPARE(cell(read, 1, 12), QStringLiteral("tank level"));  // the entries are still there
        // At position 0 the same eight bytes fit, so the second OK is accepted.
        enterRow(read, 1, {{8, "0"}});
        // The last entry still in its editor when OK is clicked: it counts.
        clickCell(read, 2, 12);
        QTest::keyClick(read, Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("unused"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY2(!d->isVisible(), qPrintable(texts(takeRecords()).join('\n')));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    QVERIFY(!QTest::currentTestFailed());

    const QByteArray saved = fileBytes(accessFile);
    // The ticked Swap column is saved as "Y", and columns left empty are saved as empty
    // attributes.
    QVERIFY(saved.contains("<Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" "
                           "NPoint=\"4\" PollTime=\"1000\" MaxError=\"3\" Position=\"0\" Bit=\"\" Swap=\"Y\" "
                           "Swap_Word=\"\" Mnemonic=\"tank level\"/><row Enable=\"N\" Slave_ID=\"2\""));
    QVERIFY(saved.contains("Mnemonic=\"unused\"/></Modbus_Read>"));
    QVERIFY(saved.contains("<Modbus_Write><row Enable=\"Y\" Slave_ID=\"3\" Type=\"Coil Status\" Address=\"16\" "
                           "NPoint=\"8\" PollTime=\"500\" OnChange=\"Y\" MaxError=\"3\" Position=\"0\" Bit=\"2\""));
    // Two read rows and one write row: the disabled read row is still saved.
    QCOMPARE(saved.count("<row "), 3);
}

void TstRoad::step4WritesTheGsdmlFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("engineering"));
    QVERIFY(QDir().mkpath(folder));
    // The queued name answers the save prompt. The checks below show that the one file written in
    // that folder carries the dialog's own fileName(), not the queued name.
    m_context->messages.queueSaveFileName(folder + QStringLiteral("/as offered.xml"));
    auto *d = dialog<GsdmlFileNameDialog>();
    drive(windowPart<QAbstractButton>("Btn_PROFINET_XML"), d, [d] {
        type(findPart<QLineEdit>(d, QStringLiteral("E_XML_User")), QStringLiteral("line3"));
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_OK")), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(takeRecords().isEmpty());

    const QString fileName = d->fileName();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    QCOMPARE(written, QStringList(fileName));
    QVERIFY(fileName.startsWith(QStringLiteral("GSDML-V2.31-Norvane-QD7240_line3-")));
    const QByteArray gsdml = fileBytes(folder + QLatin1Char('/') + fileName);
    // The lengths are step 2's values swapped: NB_OUT 64 is the device's input data item, NB_IN 32
    // its output.
    QVERIFY(gsdml.contains("<Input> <DataItem DataType=\"OctetString\" Length=\"64\""));
    QVERIFY(gsdml.contains("<Output><DataItem DataType=\"OctetString\" Length=\"32\""));
    QVERIFY(gsdml.contains("DNS_CompatibleName=\"devicename1\""));
}

// The ping of step 5 uses the system's echo client when it can send here
// (an ICMP socket or the ping program); otherwise a stand-in answers.
void TstRoad::icmpEchoOnLoopback()
{
    // Only a missing socket skips this step; any other echo error fails the road. A skip is not a
    // failure, so cleanup() leaves the road running, with m_icmp false.
    try {
        SystemIcmpEcho echo;
        m_icmp = echo.echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(1000)) > 0;
    } catch (const IcmpEchoError &e) {
        if (e.kind() != IcmpEchoError::Kind::NoSocket)
            QFAIL(e.what());
        QSKIP(qPrintable(QStringLiteral("no echo request can be sent from here (%1); step 5 pings a stand-in")
                             .arg(QString::fromLocal8Bit(e.what()))));
    }
    QVERIFY2(m_icmp, "127.0.0.1 did not answer the echo request");
}

void TstRoad::step5CompilesPingsAndUpdates()
{
    // The updater: records that it ran and keeps the job it found beside itself.
    const QString updater = m_programFolder + QStringLiteral("/Ethernet_Update.exe");
    // A shell script stands where the updater is expected; it is made executable and runs through
    // its #! line.
    QFile script(updater);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "here=$(dirname \"$0\")\n"
                 "echo ran > \"$here/updater_ran.txt\"\n"
                 "cp \"$here/Ethernet_Update.xml\" \"$here/job_seen.xml\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    // The firmware images the updater loads (Execute asks when one is missing).
    for (const char *image : {"/MASTER/Sim7240.sim", "/MASTER/Sim7240_K64.sim"}) {
        QFile file(m_programFolder + QLatin1String(image));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("image");
    }

    auto *d = dialog<UpdateDeviceDialog>();
    // The dialog is given a local object, so the service is taken away again before echo goes out
    // of scope.
    LoopbackEcho echo(m_icmp);
    d->setPingServices(&echo, nullptr);
    QByteArray bank2WhenShown;
    drive(windowPart<QAbstractButton>("Btn_CreateBin"), d, [&] {
        // Reading bank2 the moment the dialog opens shows that the button compiled the banks
        // before showing it.
        bank2WhenShown = fileBytes(projectFile(QStringLiteral("bin/bank2.bin")));
        QVERIFY(!inSecondStage(d));
        QVERIFY(findPart<QAbstractButton>(d, QStringLiteral("Btn_Next"))->isVisible());
        typeAddress(findPart<QLineEdit>(d, QStringLiteral("E_IP1")), QStringLiteral("127.0.0.1"));
        QCOMPARE(octets(d).join(QLatin1Char('.')), QStringLiteral("127.0.0.1"));  // never ping the remembered default
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_Ping")), Qt::LeftButton);
        QCOMPARE(findPart<QLabel>(d, QStringLiteral("LPing"))->text(), session().text(UpdateTexts::DeviceFound));
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_Next")), Qt::LeftButton);
        QVERIFY(inSecondStage(d));
        // All four update choices are ticked without the test touching them.
        for (const char *name : {"CB_Firmware", "CB_Read_Firm", "CB_Conf", "CB_Read_Conf"})
            QVERIFY2(findPart<QCheckBox>(d, QLatin1String(name))->isChecked(), name);
        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_Update")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d->updaterBusy(), 30000);  // the window is not blocked meanwhile
        QVERIFY(inSecondStage(d));
        d->close();  // the close box: the second stage has no Cancel button
    });
    d->setPingServices(nullptr, nullptr);
    for (const QString &host : echo.hosts)
        QVERIFY2(isLoopback(host), qPrintable(host));
    QVERIFY(!echo.hosts.isEmpty());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(takeRecords().isEmpty());

    // The banks: two records (the disabled read request takes none).
    const QByteArray bank = fileBytes(projectFile(QStringLiteral("bin/bank.bin")));
    const QByteArray bank1 = fileBytes(projectFile(QStringLiteral("bin/bank1.bin")));
    const QByteArray bank2 = fileBytes(projectFile(QStringLiteral("bin/bank2.bin")));
    // The bank is a 2048-byte block followed by 32 bytes per record, and bank2 holds exactly those
    // records.
    QCOMPARE(bank.size(), 2048 + 2 * 32);
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2, bank.mid(2048));
    QCOMPARE(bank2WhenShown, bank2);  // compiled before the dialog opened
    // The two blocks agree on the values checked at fixed offsets. The last word of each must
    // equal byteSum of the rest, so editing one byte of a block without updating that word breaks
    // it.
    for (const QByteArray &block : {bank.left(2048), bank1}) {
        QCOMPARE(u32(block, 72), 2u);
        // The four octets of the typed address, in typed order.
        QCOMPARE(block.mid(40, 4), QByteArray::fromHex("7f000001"));
        // 32 and 64 are the NB_IN and NB_OUT values typed in step 2.
        QCOMPARE(u32(block, 116), 32u);
        QCOMPARE(u32(block, 120), 64u);
        QCOMPARE(u32(block, 2044), byteSum(block));
    }
    QCOMPARE(u32(bank, 12), 115200u);   // the dialog's default baud rate
    QCOMPARE(u32(bank1, 416), 115200u);
    QCOMPARE(quint8(bank.at(97)), quint8(1));  // RS232
    QCOMPARE(u32(bank1, 1520), 1u);
    QCOMPARE(bank.mid(680, 12), QByteArray("devicename1\0", 12));
    QCOMPARE(bank1.mid(1012, 12), QByteArray("devicename1\0", 12));
    QCOMPARE(u32(bank, 436), 29u);      // poll field at 28, stored plus one
    QCOMPARE(u32(bank1, 1696), 29u);
    QCOMPARE(u32(bank1, 196), 0x80000u);
    QCOMPARE(bank2.left(32), QByteArray::fromHex("0000" "0000" "e8030000" "01" "03" "0000" "0400"
                                                 "00000000000000000000" "03000000" "00" "00" "08" "04"));
    QCOMPARE(bank2.mid(32), QByteArray::fromHex("0000" "0200" "f4010000" "03" "0f" "1000" "0800"
                                                "00000000000000000000" "03000000" "00" "00" "01" "01"));

    // The updater ran and found its job: firmware and banks, five operations.
    QVERIFY(QFileInfo::exists(m_programFolder + QStringLiteral("/updater_ran.txt")));
    const XmlTree job = readXmlFile(m_programFolder + QStringLiteral("/job_seen.xml"));
    QCOMPARE(job.status, LoadStatus::Loaded);
    QCOMPARE(childTextDef(job.root(), QStringLiteral("IP_Address_Dev"), {}), QStringLiteral("127.0.0.1"));
    const XmlNode operations = job.root().firstChildElement("Operations");
    // Five operations: the two firmware images, then the three banks, in that order.
    QCOMPARE(operations.childCount(), 5);
    QStringList files;
    for (XmlNode op = operations.firstChild(); !op.isNull(); op = op.nextSibling())
        files.append(childTextDef(op, QStringLiteral("Ope_FileName"), {}));
    QCOMPARE(files, QStringList({m_programFolder + "/MASTER/Sim7240.sim", m_programFolder + "/MASTER/Sim7240_K64.sim",
                                 projectFile("bin/bank.bin"), projectFile("bin/bank1.bin"),
                                 projectFile("bin/bank2.bin")}));
    // The address the update used becomes the remembered one, and it is written out on close.
    QCOMPARE(session().settings().ipAddress, QStringLiteral("127.0.0.1"));
}

void TstRoad::optionsSwitchLanguageAndReadThePolls()
{
    // The language file ships with the test sources, located through QX_TEST_SOURCE_DIR.
    const QString shipped = qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/e2e/data/Italiano.lng");
    const QString language = m_programFolder + QStringLiteral("/LANGUAGE/Italiano.lng");
    QVERIFY(QFile::copy(shipped, language));
    QVERIFY(QFile::setPermissions(language, QFileDevice::ReadOwner | QFileDevice::WriteOwner));  // listed only if writable

    SimulatorServer converter;
    QString error;
    // Port 0 lets the system choose the port, which is read back for the dialog. Poll 2 is
    // disabled on the simulated converter so the status read must show it.
    QVERIFY2(converter.start(QHostAddress(QStringLiteral("127.0.0.2")), 0, &error), qPrintable(error));
    converter.converter().setPollDisabled(2, true);
    auto *adv = dialog<AdvancedFunctionsDialog>();
    adv->setLocalPort(0);
    adv->setDevicePort(converter.port());
    auto *link = findPart<DeviceLink>(adv, QStringLiteral("deviceLink"));

    auto *d = dialog<OptionsDialog>();
    drive(windowPart<QAbstractButton>("Btn_Opz"), d, [&] {
        auto *firstLanguage = findPart<QLabel>(d, QStringLiteral("L_L1"));
        QCOMPARE(firstLanguage->text(), QStringLiteral("Italiano"));
        // The answer is queued before the click, because the confirmation is asked during it.
        m_context->messages.queueAnswer(Answer::Yes);
        QTest::mouseClick(firstLanguage, Qt::LeftButton);
        const QList<MessageService::Record> asked = takeRecords();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().icon, Icon::Confirmation);
        QCOMPARE(asked.first().text, QStringLiteral("Do you want to change the Language from English to Italiano?"));

        // The texts of every window follow at once.
        auto *tabs = findPart<QTabWidget>(d, QStringLiteral("PC_Options"));
        QCOMPARE(windowPart<QLabel>("L_Begin")->text(), QStringLiteral("Inizio"));
        QCOMPARE(windowPart<QAbstractButton>("Btn_New")->text(), QStringLiteral("Nuova Configurazione"));
        QCOMPARE(windowPart<QAbstractButton>("Btn_Prm_Gen")->text(), QStringLiteral("Imposta Comunicazione"));
        QCOMPARE(windowPart<QAbstractButton>("Btn_Open")->text(), QStringLiteral("Open Configuration"));  // not in the file
        QCOMPARE(d->windowTitle(), QStringLiteral("Opzioni Software"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Lingua"));
        QCOMPARE(dialog<NewProjectDialog>()->windowTitle(), QStringLiteral("Crea Nuova Configurazione"));
        auto *communication = dialog<CommunicationDialog>();
        QCOMPARE(communication->windowTitle(), QStringLiteral("Imposta Comunicazione"));
        QCOMPARE(findPart<QGroupBox>(communication, QStringLiteral("GB_PROFINET"))->title(),
                 QStringLiteral(" PROFINET IO "));
        auto *access = dialog<AccessTableDialog>();
        QCOMPARE(access->windowTitle(), QStringLiteral("Imposta Accesso Modbus"));
        QCOMPARE(findPart<QTabWidget>(access, QStringLiteral("PageControl1"))->tabText(1),
                 QStringLiteral("Scrittura Modbus"));
        auto *update = dialog<UpdateDeviceDialog>();
        QCOMPARE(update->windowTitle(), QStringLiteral("Aggiorna Dispositivo"));
        QCOMPARE(findPart<QAbstractButton>(update, QStringLiteral("Btn_Ping"))->text(), QStringLiteral("Verifica"));
        QCOMPARE(dialog<GsdmlFileNameDialog>()->windowTitle(), QStringLiteral("Nome del File XML PROFINET"));
        QCOMPARE(adv->windowTitle(), QStringLiteral("Funzioni Avanzate"));
        auto *openAdvanced = findPart<QAbstractButton>(d, QStringLiteral("Btn_Advance_Functions"));
        QCOMPARE(openAdvanced->text(), QStringLiteral("Apri Funzioni Avanzate"));

        openTab(tabs, findPart<QWidget>(d, QStringLiteral("TS_Con_Options")));
        auto *connection = findPart<QCheckBox>(d, QStringLiteral("CB_En_Con"));
        clickBox(connection);
        QVERIFY(connection->isChecked());
        QVERIFY(!findPart<QCheckBox>(d, QStringLiteral("CB_Update"))->isChecked());  // no version check: nothing leaves this machine

        openTab(tabs, findPart<QWidget>(d, QStringLiteral("TS_AdvanceFunctions")));
        // A nested drive works because the advanced dialog's exec() runs inside the options
        // dialog's loop.
        drive(openAdvanced, adv, [&] {
            auto *address = findPart<QLineEdit>(adv, QStringLiteral("E_IP_Address"));
            QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));  // from ParGen.xml
            type(address, QStringLiteral("127.0.0.2"));
            QVERIFY(isLoopback(address->text()));
            QCOMPARE(findPart<QTabWidget>(adv, QStringLiteral("PageControl1"))->currentWidget(),
                     findPart<QWidget>(adv, QStringLiteral("TS_B0B1")));
            auto *readStatus = findPart<QAbstractButton>(adv, QStringLiteral("Btn_Read_Status"));
            QCOMPARE(readStatus->text(), QStringLiteral("Leggi Stato"));
            QTest::mouseClick(readStatus, Qt::LeftButton);
            using F = AdvancedFunctionsDialog;
            const QAbstractItemModel *polls = findPart<QTableView>(adv, QStringLiteral("ACG"))->model();
            const auto shown = [polls](int poll, int column) {  // the grid's text of a poll (from 1)
                return polls->index(poll - 1, column).data(Qt::DisplayRole).toString();
            };
            // The status comes back over UDP through the event loop, so the check waits for it.
            QTRY_COMPARE_WITH_TIMEOUT(shown(2, F::ReadStatusColumn), QStringLiteral("Disable"), WaitMs);
            QCOMPARE(shown(1, F::ReadStatusColumn), QStringLiteral("Enable"));
            // Polls are numbered over the saved rows in order, reads then writes, the disabled
            // read included: 1 tank level, 2 unused, 3 valves.
            QCOMPARE(shown(3, F::ReadStatusColumn), QStringLiteral("Enable"));
            // Each poll described from the table saved in step 3.
            QVERIFY2(shown(1, F::StatusDescriptionColumn).contains(QStringLiteral("tank level")),
                     qPrintable(shown(1, F::StatusDescriptionColumn)));
            QVERIFY(shown(2, F::StatusDescriptionColumn).contains(QStringLiteral("unused")));
            QVERIFY(shown(3, F::StatusDescriptionColumn).contains(QStringLiteral("valves")));
            QCOMPARE(findPart<QLabel>(adv, QStringLiteral("L_Link_Status"))->text(), QString());
            QTest::mouseClick(findPart<QAbstractButton>(adv, QStringLiteral("Btn_Exit")), Qt::LeftButton);
            QVERIFY(!adv->isVisible());
        });
        // Leaving the advanced dialog must close its link to the device.
        QVERIFY(!link->isOpen());

        QTest::mouseClick(findPart<QAbstractButton>(d, QStringLiteral("Btn_OK")), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(takeRecords().isEmpty());
    QCOMPARE(session().settings().language, QStringLiteral("Italiano"));
    QVERIFY(session().settings().enableInternet);
    // With the update check off, the update timer must not run.
    QVERIFY(!findPart<QTimer>(m_window.get(), QStringLiteral("Timer_Update"))->isActive());
}

void TstRoad::closeKeepsTheSettingsAndRestartRestores()
{
    // Closing hides the window, and the settings file must then hold the project, address,
    // language and options chosen on the road.
    QTest::mouseClick(windowPart<QAbstractButton>("Btn_Close"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QVERIFY(takeRecords().isEmpty());
    const QString path = m_programFolder + QStringLiteral("/Velcaro.xml");
    const Settings saved = readSettings(path);
    QCOMPARE(saved.projectName, QStringLiteral("line3"));
    QCOMPARE(saved.ipAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(saved.language, QStringLiteral("Italiano"));
    QVERIFY(saved.enableInternet);
    QVERIFY(!saved.enableUpdate);
    QVERIFY(!saved.enableJumpTable);
    QVERIFY(!saved.enableAutoSize);
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.contains("<projectname>line3</projectname>"));
    QVERIFY(bytes.contains("<ipaddress>127.0.0.1</ipaddress>"));

    // A new start of the program on the same folder.
    m_window.reset();
    m_context.reset();
    // The new start on the same folder must reopen line3 from the saved settings and show the
    // chosen language's texts again.
    startProgram();
    QCOMPARE(windowPart<QLabel>("L_Name_Conf")->text(), session().text(ShellTexts::ProjectOpen));
    QCOMPARE(windowPart<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("line3"));
    QVERIFY(session().hasProject());
    QCOMPARE(session().project()->folder(), m_programFolder + QStringLiteral("/PROJECTS/line3"));
    QCOMPARE(session().project()->accessFile(), projectFile(QStringLiteral("ModbusM_SetAccess.xml")));
    QCOMPARE(session().settings().ipAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(windowPart<QLabel>("L_Begin")->text(), QStringLiteral("Inizio"));
    QCOMPARE(dialog<UpdateDeviceDialog>()->windowTitle(), QStringLiteral("Aggiorna Dispositivo"));
}

QTEST_MAIN(TstRoad)
#include "tst_road.moc"
