#include "TestSteps.h"
#include "advanced/AdvancedPageUser.h"
#include "ManualRefreshClock.h"
#include "TestContext.h"

#include "advanced/AdvancedDatagrams.h"
#include "advanced/AdvancedTexts.h"
#include "advanced/DeviceLink.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

using namespace AdvancedDatagrams;
using Dialog = AdvancedFunctionsDialog;
using Icon = MessageService::Icon;

namespace {

// Upper bound in milliseconds for each wait on a real socket, used by nextDatagram and the QTRY
// macros; cases that use deliver() never wait.
constexpr int WaitMs = 5000;

// The loopback address where m_device is bound; the parameter file written in init points the
// dialog at this same address, so its commands reach m_device.
const QHostAddress DeviceHost(QStringLiteral("127.0.0.1"));

QByteArray bytes(const char *hex)
{
    // Turns the hex spelling used throughout the cases into raw bytes, so bytes("B001") is the two
    // bytes 0xB0 and 0x01.
    return QByteArray::fromHex(hex);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failed QVERIFY or QCOMPARE here returns only from writeFile; the calling case goes on
    // after it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Checks the byte count so that a short write fails the case instead of leaving a truncated
    // file for the dialog to read.
    QCOMPARE(file.write(content), content.size());
}

QByteArray parameterFileWithAddress(const QString &address)
{
    // Expects a dotted address with at least four parts, because octets[0] to octets[3] are read
    // unconditionally.
    const QStringList octets = address.split(QLatin1Char('.'));
    QByteArray xml = "<Par_Gen>";
    for (int i = 0; i < 4; ++i)
        xml += QStringLiteral("<PROFINET_IP%1>%2</PROFINET_IP%1>").arg(i + 1).arg(octets[i]).toUtf8();
    return xml + "</Par_Gen><!--SW_VERSION = 1.817-->";
}

// The next datagram that reached the socket, or an invalid one after the wait.
QNetworkDatagram nextDatagram(QUdpSocket &socket)
{
    // qWaitFor keeps the event loop running while it waits, so arriving datagrams are noticed;
    // after WaitMs it gives up and an invalid datagram is returned.
    if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, WaitMs))
        return {};
    // Takes exactly one datagram; any later ones stay queued for the next call.
    return socket.receiveDatagram();
}

// A plain UDP socket of another program that asks to share its port
// (SO_REUSEADDR), as a second configurator or a test tool does.
class SharingSocket {
public:
    // m_fd is -1 when socket creation fails, and every method checks it before use.
    SharingSocket()
        : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        const int on = 1;
        // SO_REUSEADDR is set here, before any bind, because the option only affects binds made
        // after it is set.
        if (m_fd >= 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    ~SharingSocket() { close(); }
    // Copying is deleted because two copies would close the same descriptor twice.
    SharingSocket(const SharingSocket &) = delete;
    SharingSocket &operator=(const SharingSocket &) = delete;

    // 0 when bound, else the system's error number.
    int bind(const char *address, quint16 port)
    {
        // Zero-initialised so that the padding in sockaddr_in is zero before bind reads it.
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        // Gives EINVAL when the socket was never created or the text is not dotted IPv4; inet_pton
        // returns 1 only on success.
        if (m_fd < 0 || ::inet_pton(AF_INET, address, &where.sin_addr) != 1)
            return EINVAL;
        // errno is read right after the failed bind, so callers see codes such as EADDRINUSE,
        // which portNotSharedWithAnotherProgram expects.
        return ::bind(m_fd, reinterpret_cast<const sockaddr *>(&where), sizeof where) == 0 ? 0 : errno;
    }
    quint16 port() const
    {
        // getsockname reports the port the system chose after a bind to port 0; 0 is returned if
        // the query fails, including after close().
        sockaddr_in where{};
        socklen_t size = sizeof where;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&where), &size) != 0)
            return 0;
        return ntohs(where.sin_port);
    }
    void close()
    {
        // Closes at most once; setting -1 afterwards makes the destructor a no-op after an
        // explicit close().
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

}  // namespace

// Each private slot is one Qt Test case; init runs before each case and cleanup after it, so every
// case gets a new folder, project, device socket and dialog.
class TestAdvancedDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showingPreparesTheDialog();
    void eachShowingReadsTheActiveProject();
    void retranslateAppliesTexts();
    void commandsFromTheButtons_data();
    void commandsFromTheButtons();
    void writeStatusSendsTheGridAsBitmap();
    void refusedNumbersSendNothing_data();
    void refusedNumbersSendNothing();
    void repliesAppliedToTheGrids();
    void copyStatusTakesOnlyReportedRows();
    void replyFromAnotherSenderIgnored();
    void takenPortReportedAndDialogUsable();
    void portNotSharedWithAnotherProgram();
    void replyAgeAboveEachGrid_data();
    void replyAgeAboveEachGrid();
    void unusableAddressReported();
    void endToEndWithTheSimulator();

private:
    // Looks up a descendant of the dialog by objectName and type; the result is null when no child
    // matches both.
    template <class T>
    T *widget(const QString &name) const { return m_dialog->findChild<T *>(name); }
    QWidget *page(const QString &name) const { return widget<QWidget>(name); }
    QTabWidget *tabs() const { return widget<QTabWidget>(QStringLiteral("PageControl1")); }
    // The dialog's DeviceLink, found by type alone; the cases read its open state and bound port
    // through it.
    DeviceLink *link() const { return m_dialog->findChild<DeviceLink *>(); }
    QString statusLine() const { return widget<QLabel>(QStringLiteral("L_Link_Status"))->text(); }
    QString transparentState() const
    {
        return widget<QLabel>(QStringLiteral("L_Status_TransparenMode"))->text();
    }
    // Text of an AdvancedTexts entry in the language currently loaded by the session, so expected
    // messages follow the language.
    QString text(int row) const { return m_fixture->session.text(row); }
    // A datagram from the device, handed to the dialog as its link does.
    void deliver(const QByteArray &datagram) { emit link()->datagramReceived(datagram); }

    void showDialog();
    QString readStatus(int row) const;
    QString writeStatus(int row) const;
    QString readErrors(int row) const;
    QString statusDescription(int row) const;
    void expectSent(const QByteArray &datagram);

    // Temporary folder that holds the program folder and the projects; it is removed when reset.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_fixture;
    // Project P1, made active in init; cases rewrite its parameter and access files before showing
    // the dialog.
    Project m_project;
    QUdpSocket m_device;  // stands in for the converter, on 127.0.0.1
    // Created in init on the fixture's context and destroyed first in cleanup.
    std::unique_ptr<Dialog> m_dialog;
    // Operates the dialog's widgets by name; it is pointed at the new dialog in init.
    AdvancedPageUser m_user;
};

void TestAdvancedDialog::init()
{
    // A new folder for each case keeps the files written by one case from reaching the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<TestContext>(m_dir->filePath(QStringLiteral("program")));
    m_project = m_fixture->session.projectNamed(QStringLiteral("P1"));
    QVERIFY(QDir().mkpath(m_project.folder()));
    // The project is opened before its parameter file exists; the dialog reads that file only when
    // it is shown, as eachShowingReadsTheActiveProject and unusableAddressReported rely on.
    m_fixture->openProject(m_project.folder());
    writeFile(m_project.parameterFile(), parameterFileWithAddress(QStringLiteral("127.0.0.1")));

    // Port 0 lets the system choose a free port; localPort() then reports it for setDevicePort.
    QVERIFY(m_device.bind(DeviceHost, 0));
    m_dialog = std::make_unique<Dialog>(m_fixture->context());
    m_user.setPage(m_dialog.get());
    // With local port 0 the cases see a nonzero boundPort after showing; cases that need a known
    // port call setLocalPort before showDialog.
    m_dialog->setLocalPort(0);
    // Commands go to m_device's chosen port, so every datagram the dialog sends can be read from
    // m_device.
    m_dialog->setDevicePort(m_device.localPort());
}

void TestAdvancedDialog::cleanup()
{
    // The dialog goes first because it was built on the fixture's context; the temporary folder
    // goes last, after everything that used files in it.
    m_dialog.reset();
    m_device.close();
    m_fixture.reset();
    m_dir.reset();
}

void TestAdvancedDialog::showDialog()
{
    m_dialog->show();
    // Waits until the window is exposed, so that later visibility checks and clicks act on a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}







QString TestAdvancedDialog::readStatus(int row) const
{
    // Reads one cell of the status grid "ACG"; the column constants come from the dialog class.
    return m_user.cell(QStringLiteral("ACG"), row, Dialog::ReadStatusColumn);
}

QString TestAdvancedDialog::writeStatus(int row) const
{
    return m_user.cell(QStringLiteral("ACG"), row, Dialog::WriteStatusColumn);
}

QString TestAdvancedDialog::readErrors(int row) const
{
    // The error counts live in the second grid, "ACG2".
    return m_user.cell(QStringLiteral("ACG2"), row, Dialog::ReadErrorsColumn);
}

QString TestAdvancedDialog::statusDescription(int row) const
{
    return m_user.cell(QStringLiteral("ACG"), row, Dialog::StatusDescriptionColumn);
}

void TestAdvancedDialog::expectSent(const QByteArray &datagram)
{
    // Blocks for up to WaitMs for the next datagram at m_device.
    const QNetworkDatagram in = nextDatagram(m_device);
    QVERIFY2(in.isValid(), "no datagram reached the device");
    // Comparing hex text makes a failure print both datagrams in readable form.
    QCOMPARE(hexText(in.data()), hexText(datagram));
    // The sender port must equal the link's bound port, which shows the datagram left from the
    // link's own socket.
    QCOMPARE(in.senderPort(), int(link()->boundPort()));
}

void TestAdvancedDialog::showingPreparesTheDialog()
{
    // QX_TEST_SOURCE_DIR must name the tests' source folder; QFile::copy fails if the target file
    // already exists.
    QVERIFY(QFile::copy(qEnvironmentVariable("QX_TEST_SOURCE_DIR")
                            + QStringLiteral("/advanced/data/access_3r2w.xml"),
                        m_project.accessFile()));
    STEP(showDialog());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Advance Functions"));
    QCOMPARE(m_dialog->size(), QSize(635, 465));
    // The first page shown is TS_B0B1.
    QCOMPARE(tabs()->currentWidget(), page(QStringLiteral("TS_B0B1")));
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("127.0.0.1"));
    QVERIFY(link()->isOpen());
    QCOMPARE(statusLine(), QString());
    const QAbstractItemModel *status = widget<QTableView>(QStringLiteral("ACG"))->model();
    const QAbstractItemModel *errors = widget<QTableView>(QStringLiteral("ACG2"))->model();
    // Both grids have 1024 rows, and this count does not depend on the access file.
    QCOMPARE(status->rowCount(), 1024);
    QCOMPARE(errors->rowCount(), 1024);
    for (int row = 0; row < 1024; ++row)
        QCOMPARE(writeStatus(row), QStringLiteral("Enable"));
    // A reply that arrives before any command was sent is dropped, so row 0's read column stays
    // empty.
    deliver(bytes("B001"));  // nothing asked yet
    QCOMPARE(readStatus(0), QString());
    // With this access file, rows 0 to 2 describe reads and rows 3 and 4 describe writes; the
    // errors grid repeats each description.
    for (int row = 0; row < 5; ++row) {
        const QString d = statusDescription(row);
        QVERIFY(d.startsWith(row < 3 ? QStringLiteral("Read; ") : QStringLiteral("Write; ")));
        QCOMPARE(m_user.cell(QStringLiteral("ACG2"), row, Dialog::ErrorsDescriptionColumn), d);
    }
    QCOMPARE(statusDescription(0),
             QStringLiteral("Read; Slave ID = 1; Type = Holding Register; Address = 0; NPoint = 10; "
                            "Mnemonic = level; "));
    // Row 5 is past the entries in the access file, so it has no description.
    QCOMPARE(statusDescription(5), QString());

    // Only Write Status is editable; the N column shows the poll number.
    const QModelIndex n = status->index(9, Dialog::StatusPollColumn);
    // Row 9 shows 10: the poll number is the row plus one.
    QCOMPARE(n.data().toString(), QStringLiteral("10"));
    QVERIFY(!(n.flags() & Qt::ItemIsEditable));
    for (int c : {Dialog::ReadStatusColumn, Dialog::StatusDescriptionColumn})
        QVERIFY(!(status->index(0, c).flags() & Qt::ItemIsEditable));
    QVERIFY(status->index(0, Dialog::WriteStatusColumn).flags() & Qt::ItemIsEditable);
    for (int c : {Dialog::ReadErrorsColumn, Dialog::ErrorsDescriptionColumn})
        QVERIFY(!(errors->index(0, c).flags() & Qt::ItemIsEditable));

    // The next showing resets Write Status, the descriptions and the command
    // awaited, keeps the read columns and frees the port in between.
    STEP(m_user.chooseWriteStatus(0, 1));
    // Btn_Read_Status makes the status reply awaited, so B001 now applies and row 0 reads Disable.
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    deliver(bytes("B001"));
    QCOMPARE(readStatus(0), QStringLiteral("Disable"));
    m_dialog->hide();
    // Hiding the dialog closes the link, which frees the port until the next showing.
    QVERIFY(!link()->isOpen());
    // With the access file removed, the next showing finds no descriptions.
    QVERIFY(QFile::remove(m_project.accessFile()));
    STEP(showDialog());
    QCOMPARE(writeStatus(0), QStringLiteral("Enable"));
    QCOMPARE(readStatus(0), QStringLiteral("Disable"));
    QCOMPARE(statusDescription(0), QString());
    // After the dialog is shown again, no command is awaited, so this reply is dropped and row 0
    // keeps Disable.
    deliver(bytes("B000"));  // no longer awaited
    QCOMPARE(readStatus(0), QStringLiteral("Disable"));
}

// The address and the descriptions come from whichever project is active
// when the dialog is shown; without one the default address is shown.
void TestAdvancedDialog::eachShowingReadsTheActiveProject()
{
    // No project is active for this showing.
    m_fixture->session.setProject(std::nullopt);
    STEP(showDialog());
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("192.168.0.5"));
    QCOMPARE(statusDescription(0), QString());
    QCOMPARE(statusLine(), QString());
    m_dialog->hide();

    const Project other = m_fixture->session.projectNamed(QStringLiteral("P2"));
    QVERIFY(QDir().mkpath(other.folder()));
    writeFile(other.parameterFile(), parameterFileWithAddress(QStringLiteral("127.0.0.9")));
    QVERIFY(QFile::copy(qEnvironmentVariable("QX_TEST_SOURCE_DIR")
                            + QStringLiteral("/advanced/data/access_3r2w.xml"),
                        other.accessFile()));
    // P2 is opened while the dialog is hidden; the next showing takes P2's address and
    // descriptions.
    m_fixture->openProject(other.folder());
    STEP(showDialog());
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("127.0.0.9"));
    QVERIFY(statusDescription(0).startsWith(QStringLiteral("Read; Slave ID = 1;")));
}

void TestAdvancedDialog::retranslateAppliesTexts()
{
    STEP(showDialog());
    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    STEP(m_user.choose(widget<QComboBox>(QStringLiteral("CB_WS_TransparentMode")), 1));
    const QString folder = m_fixture->session.workspace().languageFolder();
    QVERIFY(QDir().mkpath(folder));
    // The language file supplies the first tab's title, the first transparent-mode item, the
    // refused-slave message and the bad-address status line, whose %1 receives the typed text.
    writeFile(folder + QStringLiteral("/Test.lng"),
              "STR817 = Polls\r\nSTR836 = On\r\nSTR853 = Bad slave\r\n"
              "STR2002 = No address: %1\r\n");
    // The order matters: set the language in settings, load it, then call retranslate so the
    // dialog takes the loaded texts.
    m_fixture->session.settings().language = QStringLiteral("Test");
    m_fixture->session.loadLanguage();
    m_dialog->retranslate();
    QCOMPARE(tabs()->tabText(0), QStringLiteral("Polls"));
    auto *mode = widget<QComboBox>(QStringLiteral("CB_WS_TransparentMode"));
    // Retranslating refills the list and leaves the first item selected, even though item 1 was
    // chosen before.
    QCOMPARE(mode->currentIndex(), 0);
    QCOMPARE(mode->currentText(), QStringLiteral("On"));
    // The grid's status words are fixed English texts.
    QCOMPARE(writeStatus(0), QStringLiteral("Enable"));
    STEP(m_user.openTab(QStringLiteral("TS_B5B6")));
    // Slave 0 is refused, and the refusal message comes out in the loaded language.
    STEP(m_user.type(QStringLiteral("E_B5_IDSlave"), QStringLiteral("0")));
    STEP(m_user.click(QStringLiteral("Btn_B5_Write")));
    const QList<MessageService::Record> records = m_fixture->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].text, QStringLiteral("Bad slave"));
    // So do the status line's messages.
    STEP(m_user.openTab(QStringLiteral("TS_B0B1")));
    // "x" is not an address, so the status line shows the translated text with "x" in place of %1.
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("x")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    QCOMPARE(statusLine(), QStringLiteral("No address: x"));
}

void TestAdvancedDialog::commandsFromTheButtons_data()
{
    // Each row names a tab, an optional edit with its text, an optional combo with its item, a
    // button, the expected datagram and which reply is then shown.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("sent");
    // The reply shown after the command: "status", "errors", "transparent"
    // or none. Read Errors is sent first, so a command that leaves the
    // awaited reply alone still shows "errors".
    QTest::addColumn<QString>("shown");

    QTest::newRow("read status") << "TS_B0B1" << "" << "" << "" << 0 << "Btn_Read_Status"
                                 << bytes("B0") << "status";
    QTest::newRow("read errors") << "TS_B2" << "" << "" << "" << 0 << "Btn_Read_Errors"
                                 << bytes("B2") << "errors";
    QTest::newRow("read transparent mode") << "TS_B3B4" << "" << "" << "" << 0
                                           << "Btn_Read_Status_Transparent_Mode" << bytes("B4")
                                           << "transparent";
    // After B3, the first item sends 01 and the second item sends 00.
    QTest::newRow("transparent mode, first item") << "TS_B3B4" << "" << "" << "CB_WS_TransparentMode" << 0
                                                  << "Btn_Write_Status_Transparent_Mode" << bytes("B301")
                                                  << "errors";
    QTest::newRow("transparent mode, second item") << "TS_B3B4" << "" << "" << "CB_WS_TransparentMode" << 1
                                                   << "Btn_Write_Status_Transparent_Mode" << bytes("B300")
                                                   << "errors";
    // Slave 12 is sent as 0C and the second item as 01; 247 is sent as F7.
    QTest::newRow("B5 slave 12, second item") << "TS_B5B6" << "E_B5_IDSlave" << "12" << "CB_B5_EnableDisable" << 1
                                              << "Btn_B5_Write" << bytes("B50C01") << "";
    QTest::newRow("B5 slave 247, first item") << "TS_B5B6" << "E_B5_IDSlave" << "247" << "CB_B5_EnableDisable" << 0
                                              << "Btn_B5_Write" << bytes("B5F700") << "";
    QTest::newRow("B6 poll 0") << "TS_B5B6" << "E_B6_NumPoll" << "0" << "CB_B6_EnableDisable" << 0
                               << "Btn_B6_Write" << bytes("B60000") << "";
    // "$FF" is taken as hex and sent as FF.
    QTest::newRow("B6 poll $FF, second item") << "TS_B5B6" << "E_B6_NumPoll" << "$FF" << "CB_B6_EnableDisable" << 1
                                              << "Btn_B6_Write" << bytes("B6FF01") << "";
}

void TestAdvancedDialog::commandsFromTheButtons()
{
    QFETCH(QString, tab);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, combo);
    QFETCH(int, item);
    QFETCH(QString, button);
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);

    // Read Errors is sent first, so an awaited reply already exists before the row's command runs.
    STEP(showDialog());
    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    STEP(expectSent(bytes("B2")));

    STEP(m_user.openTab(tab));
    // An empty edit or combo name means the row sets nothing there.
    if (!edit.isEmpty())
        STEP(m_user.type(edit, text));
    if (!combo.isEmpty())
        STEP(m_user.choose(widget<QComboBox>(combo), item));
    STEP(m_user.click(button));
    STEP(expectSent(sent));
    QCOMPARE(statusLine(), QString());
    QVERIFY(m_fixture->messages.takeRecords().isEmpty());

    // One reply of each kind is delivered, and only the awaited one lands: B001 puts Disable in
    // status row 0, B207000000 puts 7 in errors row 0, and B401 sets transparent mode enabled.
    deliver(bytes("B001"));
    deliver(bytes("B207000000"));
    deliver(bytes("B401"));
    QCOMPARE(readStatus(0), shown == QLatin1String("status") ? QStringLiteral("Disable") : QString());
    QCOMPARE(readErrors(0), shown == QLatin1String("errors") ? QStringLiteral("7") : QString());
    // this->text is needed because the fetched QString named text hides the member function; "--"
    // is the transparent label's untouched value.
    QCOMPARE(transparentState(), shown == QLatin1String("transparent")
                                     ? this->text(AdvancedTexts::TransparentEnabled)
                                     : QStringLiteral("--"));
}

void TestAdvancedDialog::writeStatusSendsTheGridAsBitmap()
{
    STEP(showDialog());
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    STEP(expectSent(bytes("B0")));
    // Rows 1 and 9 become Disable; row 20 is set and then reset, so it ends up Enable.
    STEP(m_user.chooseWriteStatus(1, 1));
    STEP(m_user.chooseWriteStatus(9, 1));
    STEP(m_user.chooseWriteStatus(20, 1));
    STEP(m_user.chooseWriteStatus(20, 0));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status")));
    // One bit per row, lowest bit first: row 1 is bit 1 of the first byte (02) and row 9 is bit 1
    // of the second byte (02); all other bytes are zero.
    STEP(expectSent(bytes("B10202") + QByteArray(127, '\0')));
    // Writing leaves the status reply awaited.
    deliver(bytes("B001"));
    QCOMPARE(readStatus(0), QStringLiteral("Disable"));
}

void TestAdvancedDialog::refusedNumbersSendNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("message");

    // commandsFromTheButtons accepts slaves 12 and 247; here 0, 248, empty text and letters are
    // each refused.
    QTest::newRow("slave 0") << "E_B5_IDSlave" << "0" << "Btn_B5_Write" << AdvancedTexts::SlaveIdRefused;
    QTest::newRow("slave 248") << "E_B5_IDSlave" << "248" << "Btn_B5_Write" << AdvancedTexts::SlaveIdRefused;
    QTest::newRow("slave empty") << "E_B5_IDSlave" << "" << "Btn_B5_Write" << AdvancedTexts::SlaveIdRefused;
    QTest::newRow("slave letters") << "E_B5_IDSlave" << "a1" << "Btn_B5_Write" << AdvancedTexts::SlaveIdRefused;
    // Polls 0 and $FF are accepted elsewhere; 256, -1 and a trailing blank are each refused.
    QTest::newRow("poll 256") << "E_B6_NumPoll" << "256" << "Btn_B6_Write" << AdvancedTexts::PollNumberRefused;
    QTest::newRow("poll -1") << "E_B6_NumPoll" << "-1" << "Btn_B6_Write" << AdvancedTexts::PollNumberRefused;
    QTest::newRow("poll trailing blank") << "E_B6_NumPoll" << "5 " << "Btn_B6_Write"
                                         << AdvancedTexts::PollNumberRefused;
}

void TestAdvancedDialog::refusedNumbersSendNothing()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, message);

    STEP(showDialog());
    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    // Read Errors makes the errors reply awaited before the refused command.
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    STEP(expectSent(bytes("B2")));
    STEP(m_user.openTab(QStringLiteral("TS_B5B6")));
    STEP(m_user.type(edit, text));
    STEP(m_user.click(button));
    const QList<MessageService::Record> records = m_fixture->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].icon, Icon::Error);
    QCOMPARE(records[0].buttons, MessageService::Buttons::Ok);
    // this->text because the fetched text variable hides the member function.
    QCOMPARE(records[0].text, this->text(message));
    // The refused command did not replace the awaited reply...
    deliver(bytes("B201000000"));
    QCOMPARE(readErrors(0), QStringLiteral("1"));
    // ...and the next datagram the device sees is the one sent after.
    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    STEP(expectSent(bytes("B2")));
}

void TestAdvancedDialog::repliesAppliedToTheGrids()
{
    STEP(showDialog());
    deliver(bytes("B0FF"));  // nothing asked yet
    QCOMPARE(readStatus(0), QString());

    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    // Both replies after one Read Status are applied in turn. B0FFFF sets rows 0 to 15 to Disable.
    // B005 then covers only rows 0 to 7, where a set bit means Disable, so 0x05 gives Disable at
    // rows 0 and 2 and Enable at the others.
    deliver(bytes("B0FFFF"));
    deliver(bytes("B005"));
    const QStringList expected{"Disable", "Enable", "Disable", "Enable", "Enable", "Enable",
                               "Enable", "Enable"};
    for (int row = 0; row < 8; ++row)
        QCOMPARE(readStatus(row), expected[row]);
    for (int row = 8; row < 16; ++row)
        QCOMPARE(readStatus(row), QStringLiteral("Disable"));  // not covered: kept
    // Row 16 lies beyond both replies and has never been filled.
    QCOMPARE(readStatus(16), QString());

    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    // A status reply while Read Errors is awaited is dropped; row 0 keeps Disable from B005.
    deliver(bytes("B000"));  // a status reply after Read Errors
    QCOMPARE(readStatus(0), QStringLiteral("Disable"));
    // Counts follow B2 as 4-byte little-endian values: 01000000 gives 1 and FFFFFFFF gives
    // 4294967295; the trailing FF07 is too short for a count, so row 2 stays empty.
    deliver(bytes("B2010000" "00FFFFFF" "FF07"));
    QCOMPARE(readErrors(0), QStringLiteral("1"));
    QCOMPARE(readErrors(1), QStringLiteral("4294967295"));
    QCOMPARE(readErrors(2), QString());

    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    // Clicking alone leaves the label at "--".
    QCOMPARE(transparentState(), QStringLiteral("--"));
    // B4 without a state byte is dropped.
    deliver(bytes("B4"));
    QCOMPARE(transparentState(), QStringLiteral("--"));
    deliver(bytes("B401"));
    QCOMPARE(transparentState(), text(AdvancedTexts::TransparentEnabled));
    deliver(bytes("B402"));  // the command stays awaited: later replies shown too
    QCOMPARE(transparentState(), text(AdvancedTexts::TransparentDisabled));
    // An errors reply while transparent mode is awaited is dropped, so row 0 keeps 1.
    deliver(bytes("B2FF000000"));
    QCOMPARE(readErrors(0), QStringLiteral("1"));
}

void TestAdvancedDialog::copyStatusTakesOnlyReportedRows()
{
    STEP(showDialog());
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    STEP(expectSent(bytes("B0")));
    // B005 reports rows 0 to 7, with rows 0 and 2 Disable.
    deliver(bytes("B005"));
    // Row 8 lies outside the eight reported rows.
    STEP(m_user.chooseWriteStatus(8, 1));  // poll 9: no reported status
    // Copy takes Write Status from Read Status for reported rows only; row 8 keeps the Disable
    // chosen by hand.
    STEP(m_user.click(QStringLiteral("Btn_Copy")));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(writeStatus(row), readStatus(row));
    QCOMPARE(writeStatus(8), QStringLiteral("Disable"));
    QCOMPARE(writeStatus(9), QStringLiteral("Enable"));
    // Copying sends nothing: the next datagram is the one sent after.
    STEP(m_user.click(QStringLiteral("Btn_Write_Status")));
    // Copied rows 0 and 2 give 05 in the first bitmap byte, and row 8 gives 01 in the second.
    STEP(expectSent(bytes("B105") + QByteArray(1, char(1)) + QByteArray(127, '\0')));
}

void TestAdvancedDialog::replyFromAnotherSenderIgnored()
{
    STEP(showDialog());
    QUdpSocket stranger;
    // A second loopback address, so the stranger's datagrams come from a sender the dialog did not
    // send to.
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    const quint16 port = link()->boundPort();
    QVERIFY(port != 0);

    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    const QNetworkDatagram command = nextDatagram(m_device);
    QVERIFY(command.isValid());
    // The stranger sends two counts (9 bytes) to the dialog's port; the device then answers with
    // one count (5 bytes) to the command's sender.
    QCOMPARE(stranger.writeDatagram(bytes("B2" "07000000" "09000000"), DeviceHost, port), 9);
    QCOMPARE(m_device.writeDatagram(bytes("B201000000"), command.senderAddress(),
                                    quint16(command.senderPort())), 5);
    // QTRY is used because these datagrams travel over real sockets; an empty row 1 shows the
    // stranger's second count was never applied, although it was written first.
    QTRY_COMPARE_WITH_TIMEOUT(readErrors(0), QStringLiteral("1"), WaitMs);
    QCOMPARE(readErrors(1), QString());  // the stranger's count never showed
}

void TestAdvancedDialog::takenPortReportedAndDialogUsable()
{
    QUdpSocket blocker;
    // DontShareAddress on the wildcard address holds the port exclusively, so the dialog cannot
    // bind it.
    QVERIFY(blocker.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
    const quint16 port = blocker.localPort();
    m_dialog->setLocalPort(port);
    STEP(showDialog());
    QVERIFY(!link()->isOpen());
    QVERIFY2(statusLine().contains(QStringLiteral("UDP port %1 could not be opened").arg(port)),
             qPrintable(statusLine()));
    // The status line names the port and stays visible while the link is closed.
    QVERIFY(widget<QLabel>(QStringLiteral("L_Link_Status"))->isVisible());

    // The dialog still works: commands are refused with a reason, checks run.
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    // Commands are refused with a "Not sent" prefix plus the same port reason, and nothing reaches
    // m_device.
    QVERIFY2(statusLine().startsWith(
                 QStringLiteral("Not sent: UDP port %1 could not be opened: ").arg(port)),
             qPrintable(statusLine()));
    QVERIFY(!m_device.hasPendingDatagrams());
    STEP(m_user.openTab(QStringLiteral("TS_B5B6")));
    // 300 is out of range; the refusal message is raised even though the link is closed.
    STEP(m_user.type(QStringLiteral("E_B5_IDSlave"), QStringLiteral("300")));
    STEP(m_user.click(QStringLiteral("Btn_B5_Write")));
    QCOMPARE(m_fixture->messages.takeRecords().size(), 1);
    STEP(m_user.click(QStringLiteral("Btn_Exit")));
    QVERIFY(!m_dialog->isVisible());
    // Exit hides the dialog with an Accepted result.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));

    // Once the port is free, the next showing binds it.
    blocker.close();
    STEP(showDialog());
    QVERIFY(link()->isOpen());
    QCOMPARE(link()->boundPort(), port);
    QCOMPARE(statusLine(), QString());
    STEP(m_user.openTab(QStringLiteral("TS_B0B1")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    STEP(expectSent(bytes("B0")));
}

// A program that binds the dialog's port asking to share it gets no share:
// held by it first, the dialog reports the port in use; held by the dialog
// first, the program cannot bind it and the replies keep reaching the dialog.
void TestAdvancedDialog::portNotSharedWithAnotherProgram()
{
    SharingSocket holder;
    // Binds a system-chosen port on loopback with SO_REUSEADDR and reads back which port it got.
    QCOMPARE(holder.bind("127.0.0.1", 0), 0);
    const quint16 port = holder.port();
    QVERIFY(port != 0);
    m_dialog->setLocalPort(port);
    STEP(showDialog());
    QVERIFY(!link()->isOpen());
    // PortNotOpened is filled with the port and an empty second argument, and the status line must
    // begin with that text.
    QVERIFY2(statusLine().startsWith(
                 text(AdvancedTexts::PortNotOpened).arg(QString::number(port), QString())),
             qPrintable(statusLine()));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    // With the link closed, no datagram reaches the device.
    QVERIFY(!m_device.hasPendingDatagrams());
    m_dialog->hide();

    holder.close();
    STEP(showDialog());
    QVERIFY(link()->isOpen());
    QCOMPARE(link()->boundPort(), port);
    QCOMPARE(statusLine(), QString());
    SharingSocket intruder;
    // While the dialog holds the port, binds that ask to share it get EADDRINUSE on both the exact
    // and the wildcard address.
    QCOMPARE(intruder.bind("127.0.0.1", port), EADDRINUSE);
    SharingSocket wideIntruder;
    QCOMPARE(wideIntruder.bind("0.0.0.0", port), EADDRINUSE);
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    const QNetworkDatagram command = nextDatagram(m_device);
    QVERIFY(command.isValid());
    // The command leaves from the fixed port, and a reply sent back to that port is applied.
    QCOMPARE(command.senderPort(), int(port));
    QCOMPARE(m_device.writeDatagram(bytes("B001"), command.senderAddress(), port), 2);
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(0), QStringLiteral("Disable"), WaitMs);
}

void TestAdvancedDialog::replyAgeAboveEachGrid_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("otherLabel");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("otherReply");  // the other read's reply: not this grid's

    // Each row pairs a grid with its age label, plus the other read's label and reply, which must
    // not touch this grid.
    QTest::newRow("status") << "TS_B0B1" << "Btn_Read_Status" << "ACG" << "L_Status_Reply_Age"
                            << "L_Errors_Reply_Age" << bytes("B001") << bytes("B201000000");
    QTest::newRow("errors") << "TS_B2" << "Btn_Read_Errors" << "ACG2" << "L_Errors_Reply_Age"
                            << "L_Status_Reply_Age" << bytes("B201000000") << bytes("B001");
}

// The clock is injected and the wait for a reply is ended by firing the
// dialog's timer, so no test waits for real time to pass.
void TestAdvancedDialog::replyAgeAboveEachGrid()
{
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QString, grid);
    QFETCH(QString, label);
    QFETCH(QString, otherLabel);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, otherReply);

    // A fixed clock time makes the shown reply times predictable.
    const QDate today(2026, 12, 13);
    ManualRefreshClock clock(QDateTime(today, QTime(9, 5, 7)));
    // The clock is set before showing, so every time shown comes from it.
    m_dialog->setClock(&clock);
    STEP(showDialog());
    STEP(m_user.openTab(tab));
    auto *age = widget<QLabel>(label);
    // Each age label has a timer named after it with a "_Timer" suffix.
    auto *timer = widget<QTimer>(label + QStringLiteral("_Timer"));
    QVERIFY(age && timer);
    QVERIFY(age->isVisible());
    const QWidget *table = widget<QTableView>(grid);
    // The label's bottom, mapped into page coordinates, lies at or above the grid's top edge, so
    // the age sits above the grid.
    QVERIFY(age->mapTo(page(tab), QPoint(0, age->height())).y() <= table->y());
    QCOMPARE(age->text(), QString());
    // Fires the timeout directly, then stops the timer so real time cannot fire it again; it fails
    // if no wait is running.
    const auto expire = [timer] {
        QVERIFY(timer->isActive());
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        timer->stop();
    };

    // Unanswered with nothing shown yet.
    STEP(m_user.click(button));
    // readCommand gives the datagram that the clicked read button should send.
    STEP(expectSent(readCommand(button == QLatin1String("Btn_Read_Status") ? Command::ReadStatus
                                                                           : Command::ReadErrors)));
    // Waits start at 2000 ms unless setReplyTimeout changes them.
    QCOMPARE(timer->interval(), 2000);
    QCOMPARE(age->text(), QString());  // still waiting
    STEP(expire());
    QCOMPARE(age->text(), text(AdvancedTexts::NoReply));

    // Answered: the clock time of the reply, the wait ended.
    STEP(m_user.click(button));
    // The other read's reply is not awaited, so no time is shown for it.
    deliver(otherReply);  // not the awaited reply: no time
    QCOMPARE(age->text(), text(AdvancedTexts::NoReply));
    deliver(reply);
    // The awaited reply ends the wait.
    QVERIFY(!timer->isActive());
    QCOMPARE(age->text(), text(AdvancedTexts::LastReply).arg(QStringLiteral("09:05:07")));
    // The other grid's label stays empty.
    QCOMPARE(widget<QLabel>(otherLabel)->text(), QString());

    // Unanswered after a reply: the values shown are from the earlier time,
    // until a late reply arrives.
    m_dialog->setReplyTimeout(500);
    STEP(m_user.click(button));
    QCOMPARE(timer->interval(), 500);
    // The clock moves before the wait expires; the message keeps the earlier reply's time,
    // 09:05:07.
    clock.setNow(QDateTime(today, QTime(23, 59, 58)));
    STEP(expire());
    QCOMPARE(age->text(), text(AdvancedTexts::NoReplyValuesFrom).arg(QStringLiteral("09:05:07")));
    deliver(reply);
    // A late reply is still taken, stamped with the clock's current time.
    QCOMPARE(age->text(), text(AdvancedTexts::LastReply).arg(QStringLiteral("23:59:58")));

    // A command that did not go out awaits nothing; hiding ends the wait.
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("x")));
    STEP(m_user.click(button));
    QVERIFY(!timer->isActive());
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.1")));
    STEP(m_user.click(button));
    QVERIFY(timer->isActive());
    // Hiding the dialog stops a running wait.
    m_dialog->hide();
    QVERIFY(!timer->isActive());
}

void TestAdvancedDialog::unusableAddressReported()
{
    // Only the first octet is given, written as "$7F".
    writeFile(m_project.parameterFile(), "<Par_Gen><PROFINET_IP1>$7F</PROFINET_IP1></Par_Gen>");
    STEP(showDialog());
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("$7F.168.0.5"));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    // An address that cannot be parsed is reported in quotes, and nothing is sent.
    QCOMPARE(statusLine(), QStringLiteral("Not sent: \"$7F.168.0.5\" is not an IP address"));
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.1")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    STEP(expectSent(bytes("B0")));
    QCOMPARE(statusLine(), QString());

    // Truncated XML makes the parameter file unreadable.
    writeFile(m_project.parameterFile(), "<Par_Gen><PROFINET_IP1>");
    m_dialog->hide();
    STEP(showDialog());
    // The default address is shown, and the status line names the file that could not be read.
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("192.168.0.5"));
    QVERIFY2(statusLine().startsWith(m_project.parameterFile() + QStringLiteral(" could not be read: ")),
             qPrintable(statusLine()));
}

// Write a status, read it back, read the errors, set and read the
// transparent mode, through the dialog and the simulator on one computer as
// a user runs them: the simulator on a loopback address and a port of its
// own, typed after the address.
void TestAdvancedDialog::endToEndWithTheSimulator()
{
    writeFile(m_project.parameterFile(), parameterFileWithAddress(QStringLiteral("127.0.0.2")));
    STEP(showDialog());
    // The dialog's own port, used for the intruder and for the log check at the end.
    const quint16 port = link()->boundPort();
    const QHostAddress simHost(QStringLiteral("127.0.0.2"));
    QString error;
    {
        // The dialog holds its port on every address: the simulator cannot
        // sit on it, even on another loopback address.
        SimulatorServer intruder;
        // While the dialog holds the port, the simulator fails to start on it and reports an error
        // text.
        QVERIFY(!intruder.start(simHost, port, &error));
        QVERIFY(!error.isEmpty());
    }
    SimulatorServer sim;
    // Port 0 gives the simulator a port of its own.
    QVERIFY2(sim.start(simHost, 0, &error), qPrintable(error));
    QStringList log;
    // Collects the simulator's log lines for the check at the end.
    connect(&sim, &SimulatorServer::logged, this, [&log](const QString &line) { log.append(line); });
    ConverterSimulator &converter = sim.converter();
    // Poll 1 gets 5 and poll 1024 gets the largest count; they are read back at rows 0 and 1023,
    // so poll n is row n minus 1.
    converter.setErrorCount(1, 5);
    converter.setErrorCount(1024, 4294967295u);
    QCOMPARE(widget<QLineEdit>(QStringLiteral("E_IP_Address"))->text(), QStringLiteral("127.0.0.2"));
    // The simulator's port typed after the address, as the user does.
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.2:%1").arg(sim.port())));

    // Row 2 set to Disable must disable poll 3 on the simulator, while poll 1 stays enabled.
    STEP(m_user.chooseWriteStatus(2, 1));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status")));
    QTRY_VERIFY_WITH_TIMEOUT(converter.pollDisabled(3), WaitMs);
    QVERIFY(!converter.pollDisabled(1));

    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    // QTRY because replies come back over real sockets.
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(2), QStringLiteral("Disable"), WaitMs);
    QCOMPARE(readStatus(0), QStringLiteral("Enable"));
    QCOMPARE(readStatus(1023), QStringLiteral("Enable"));
    // The real clock is used here, so only the text before the time is compared.
    QVERIFY(widget<QLabel>(QStringLiteral("L_Status_Reply_Age"))
                ->text()
                .startsWith(text(AdvancedTexts::LastReply).arg(QString())));

    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
    QTRY_COMPARE_WITH_TIMEOUT(readErrors(1023), QStringLiteral("4294967295"), WaitMs);
    QCOMPARE(readErrors(0), QStringLiteral("5"));
    // Poll 2 was never given a count, so it reads 0.
    QCOMPARE(readErrors(1), QStringLiteral("0"));

    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    auto *mode = widget<QComboBox>(QStringLiteral("CB_WS_TransparentMode"));
    // The first item enables transparent mode and the second disables it; each change is checked
    // on the simulator and by reading it back.
    STEP(m_user.choose(mode, 0));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    QTRY_VERIFY_WITH_TIMEOUT(converter.transparentMode(), WaitMs);
    STEP(m_user.click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(transparentState(), text(AdvancedTexts::TransparentEnabled), WaitMs);
    STEP(m_user.choose(mode, 1));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    QTRY_VERIFY_WITH_TIMEOUT(!converter.transparentMode(), WaitMs);
    STEP(m_user.click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(transparentState(), text(AdvancedTexts::TransparentDisabled), WaitMs);

    STEP(m_user.openTab(QStringLiteral("TS_B5B6")));
    // Poll 7 with the second item disables poll 7; slave 12 with the second item disables slave
    // 12.
    STEP(m_user.type(QStringLiteral("E_B6_NumPoll"), QStringLiteral("7")));
    STEP(m_user.choose(widget<QComboBox>(QStringLiteral("CB_B6_EnableDisable")), 1));
    STEP(m_user.click(QStringLiteral("Btn_B6_Write")));
    QTRY_VERIFY_WITH_TIMEOUT(converter.pollDisabled(7), WaitMs);
    STEP(m_user.type(QStringLiteral("E_B5_IDSlave"), QStringLiteral("12")));
    STEP(m_user.choose(widget<QComboBox>(QStringLiteral("CB_B5_EnableDisable")), 1));
    STEP(m_user.click(QStringLiteral("Btn_B5_Write")));
    QTRY_VERIFY_WITH_TIMEOUT(converter.slaveDisabled(12), WaitMs);

    QCOMPARE(statusLine(), QString());
    QVERIFY(log.contains(QStringLiteral("<- 127.0.0.1:%1 [2] B3 01 (transparent mode enabled)").arg(port)));
    m_dialog->hide();
    // Hiding the dialog closes the link.
    QVERIFY(!link()->isOpen());
}

// QTEST_MAIN supplies main with an application object and runs every private slot; the moc include
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAdvancedDialog)
#include "tst_advanced_dialog.moc"
