/*
 * Tests the advanced functions dialog end to end over UDP on loopback. m_device is a bound socket
 * that never answers, and a SimulatorServer answers when its address is typed into E_IP_Address. A
 * ManualRefreshClock controls auto-refresh beats and the times shown in labels and the datagram
 * log. init builds a temporary program folder and project P1 whose parameter file addresses
 * m_device, then creates the dialog on a free local port aimed at m_device's port with the manual
 * clock. AdvancedPageUser drives tabs, buttons, edits and drop-downs as a user would, and the
 * fixture's message service records boxes and supplies queued answers and file names.
 */
#include "TestSteps.h"
#include "advanced/AdvancedPageUser.h"
#include "ManualRefreshClock.h"
#include "TestContext.h"

#include "advanced/AdvancedDatagrams.h"
#include "advanced/AdvancedTexts.h"
#include "advanced/DeviceLink.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "advanced/ui/DatagramLogModel.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <memory>

using namespace AdvancedDatagrams;
using Dialog = AdvancedFunctionsDialog;
using Answer = MessageService::Answer;

namespace {

// Upper bound in ms for QTRY waits on network replies and queued commits.
constexpr int WaitMs = 5000;

// A fixed day keeps the dates in saved CSV files predictable.
const QDate Day(2026, 12, 13);
const QHostAddress DeviceHost(QStringLiteral("127.0.0.1"));
const QHostAddress SimulatorHost(QStringLiteral("127.0.0.2"));

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    // Returns the "<missing>" marker when the file cannot be opened, so an absent file differs
    // from an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One read request whose mnemonic needs quoting and Windows-1252, and one
// write request.
const QByteArray AccessFile =
    "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" "
    "Address=\"0\" NPoint=\"2\" PollTime=\"1000\" MaxError=\"3\" Position=\"0\" Bit=\"\" Swap=\"N\" "
    "Swap_Word=\"\" Mnemonic=\"F\xC3\xBCll &quot;A&quot;\"/></Modbus_Read><Modbus_Write><row Enable=\"Y\" "
    "Slave_ID=\"2\" Type=\"Coil Status\" Address=\"7\" NPoint=\"1\" PollTime=\"0\" OnChange=\"Y\" "
    "MaxError=\"3\" Position=\"0\" Bit=\"0\" Swap=\"\" Swap_Word=\"\" Force_F16=\"\" Mnemonic=\"pump\"/>"
    "</Modbus_Write></EtherNetIP_to_Modbus>";

}  // namespace

// QTest calls init and cleanup around each slot, so every test gets new folders, sockets, clock
// and dialog.
class TestAdvancedCommissioning : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void autoRefreshReadsTheShownGrid();
    void noReplyMarkedWhileRefreshing_data();
    void noReplyMarkedWhileRefreshing();
    void datagramPaneListsTheExchange();
    void datagramsSavedOnlyWhenAllowed_data();
    void datagramsSavedOnlyWhenAllowed();
    void gridExportedAsCsv_data();
    void gridExportedAsCsv();
    void everyTabCaptionShown_data();
    void everyTabCaptionShown();

private:
    template <class T>
    T *widget(const QString &name) const { return m_dialog->findChild<T *>(name); }
    QTabWidget *tabs() const { return widget<QTabWidget>(QStringLiteral("PageControl1")); }
    // The link and the datagram log are found by type, not by name.
    DeviceLink *link() const { return m_dialog->findChild<DeviceLink *>(); }
    DatagramLogModel *datagrams() const { return m_dialog->findChild<DatagramLogModel *>(); }
    // Language text by number from the session, for comparing captions and label formats.
    QString text(int row) const { return m_fixture->session.text(row); }
    QString ageText(const QString &label) const { return widget<QLabel>(label)->text(); }

    void showDialog();
    void startSimulator();
    QStringList datagramRow(int row) const;

    // Held in unique_ptrs so cleanup can destroy them in a chosen order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_fixture;
    Project m_project;
    QUdpSocket m_device;  // a converter on 127.0.0.1 that never answers
    std::unique_ptr<SimulatorServer> m_simulator;
    std::unique_ptr<ManualRefreshClock> m_clock;
    std::unique_ptr<Dialog> m_dialog;
    AdvancedPageUser m_user;
};

void TestAdvancedCommissioning::init()
{
    // A new temporary folder for each test.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<TestContext>(m_dir->filePath(QStringLiteral("program")));
    m_project = m_fixture->session.projectNamed(QStringLiteral("P1"));
    QVERIFY(QDir().mkpath(m_project.folder()));
    m_fixture->openProject(m_project.folder());
    // The address parts 127, 0, 0, 1 match DeviceHost, so without a typed address reads go to
    // m_device.
    writeFile(m_project.parameterFile(),
              "<Par_Gen><PROFINET_IP1>127</PROFINET_IP1><PROFINET_IP2>0</PROFINET_IP2>"
              "<PROFINET_IP3>0</PROFINET_IP3><PROFINET_IP4>1</PROFINET_IP4></Par_Gen>");
    // Port 0 takes any free port. m_device.localPort() then tells the dialog where to send.
    QVERIFY(m_device.bind(DeviceHost, 0));
    // Starts at 10:00:00.250. The datagram log shows this with milliseconds, while reply-age
    // labels show "10:00:00".
    m_clock = std::make_unique<ManualRefreshClock>(QDateTime(Day, QTime(10, 0, 0, 250)));
    m_dialog = std::make_unique<Dialog>(m_fixture->context());
    m_user.setPage(m_dialog.get());
    // The dialog's own port is chosen freely. link()->boundPort() gives it when a test must send
    // to it.
    m_dialog->setLocalPort(0);
    m_dialog->setDevicePort(m_device.localPort());
    m_dialog->setClock(m_clock.get());
}

void TestAdvancedCommissioning::cleanup()
{
    // The dialog goes first because it uses the clock, the simulator and the fixture. The
    // temporary folder is removed last, after every file user is gone.
    m_dialog.reset();
    m_clock.reset();
    m_simulator.reset();
    m_device.close();
    m_fixture.reset();
    m_dir.reset();
}

void TestAdvancedCommissioning::showDialog()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

// The simulator on 127.0.0.2 and a port of its own, typed after the address.
void TestAdvancedCommissioning::startSimulator()
{
    m_simulator = std::make_unique<SimulatorServer>();
    QString error;
    // Binds any free port on SimulatorHost. The port actually bound is then typed after the
    // address, as in "host:port".
    QVERIFY2(m_simulator->start(SimulatorHost, 0, &error), qPrintable(error));
    STEP(m_user.typeInto(widget<QLineEdit>(QStringLiteral("E_IP_Address")),
              QStringLiteral("127.0.0.2:%1").arg(m_simulator->port())));
}






QStringList TestAdvancedCommissioning::datagramRow(int row) const
{
    QStringList cells;
    // Reads every column of one log row as display text.
    for (int c = 0; c < datagrams()->columnCount(); ++c)
        cells.append(datagrams()->index(row, c).data().toString());
    return cells;
}

// With a clock beaten by hand: each beat reads the grid of the open tab
// from the simulator, at the interval chosen; other tabs read nothing, and
// hiding the page stops it.
void TestAdvancedCommissioning::autoRefreshReadsTheShownGrid()
{
    STEP(showDialog());
    STEP(startSimulator());
    ConverterSimulator &converter = m_simulator->converter();
    auto *box = widget<QCheckBox>(QStringLiteral("CB_Auto_Refresh"));
    auto *seconds = widget<QSpinBox>(QStringLiteral("SE_Refresh_Seconds"));
    QVERIFY(box && seconds);
    QVERIFY(!box->isChecked());
    QVERIFY(!m_clock->isRunning());
    QCOMPARE(seconds->minimum(), 1);
    QCOMPARE(seconds->maximum(), 60);

    // Typing 12 only sets the value. The clock starts when the box is ticked, at 12 s = 12000 ms.
    STEP(m_user.typeInto(seconds, QStringLiteral("12")));
    QVERIFY(!m_clock->isRunning());  // choosing the interval alone starts nothing
    m_user.click(QStringLiteral("CB_Auto_Refresh"));
    QVERIFY(box->isChecked());
    QVERIFY(m_clock->isRunning());
    QCOMPARE(m_clock->interval(), 12000);

    // Polls count from 1 while grid rows count from 0, so poll 3's state appears in row 2.
    converter.setPollDisabled(3, true);
    QVERIFY(m_clock->beatOnce());
    QTRY_COMPARE_WITH_TIMEOUT(m_user.cell(QStringLiteral("ACG"), 2, Dialog::ReadStatusColumn),
                              QStringLiteral("Disable"), WaitMs);
    const QString statusAge = QStringLiteral("L_Status_Reply_Age");
    // The label carries the clock's time of the reply, without milliseconds.
    QCOMPARE(ageText(statusAge), text(AdvancedTexts::LastReply).arg(QStringLiteral("10:00:00")));

    converter.setPollDisabled(3, false);
    // Moves the clock 12 s, so the second reply shows 10:00:12.
    m_clock->setNow(QDateTime(Day, QTime(10, 0, 12)));
    QVERIFY(m_clock->beatOnce());
    QTRY_COMPARE_WITH_TIMEOUT(m_user.cell(QStringLiteral("ACG"), 2, Dialog::ReadStatusColumn),
                              QStringLiteral("Enable"), WaitMs);
    QCOMPARE(ageText(statusAge), text(AdvancedTexts::LastReply).arg(QStringLiteral("10:00:12")));

    // A new interval counts at once.
    STEP(m_user.typeInto(seconds, QStringLiteral("1")));
    // The running clock takes the new 1 s interval at once.
    QCOMPARE(m_clock->interval(), 1000);

    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    // On TS_B2, poll 2's error count 17 lands in ACG2 row 1.
    converter.setErrorCount(2, 17);
    m_clock->setNow(QDateTime(Day, QTime(10, 0, 13)));
    QVERIFY(m_clock->beatOnce());
    QTRY_COMPARE_WITH_TIMEOUT(m_user.cell(QStringLiteral("ACG2"), 1, Dialog::ReadErrorsColumn),
                              QStringLiteral("17"), WaitMs);
    QCOMPARE(ageText(QStringLiteral("L_Errors_Reply_Age")),
             text(AdvancedTexts::LastReply).arg(QStringLiteral("10:00:13")));
    // The status label keeps 10:00:12 because no status read happened on this tab.
    QCOMPARE(ageText(statusAge), text(AdvancedTexts::LastReply).arg(QStringLiteral("10:00:12")));

    // A tab without a grid: a beat sends nothing.
    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    const int seen = datagrams()->rowCount();
    QVERIFY(m_clock->beatOnce());
    // No datagram row was added by the beat.
    QCOMPARE(datagrams()->rowCount(), seen);

    // Hidden, it stops; the next showing starts without it, the interval kept.
    m_dialog->hide();
    QVERIFY(!m_clock->isRunning());
    STEP(showDialog());
    QVERIFY(!box->isChecked());
    QVERIFY(!m_clock->isRunning());
    // The spin box keeps 1 across the hide and show.
    QCOMPARE(seconds->value(), 1);
}

void TestAdvancedCommissioning::noReplyMarkedWhileRefreshing_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("reply");

    // Each row names a tab, its reply-age label and the reply bytes injected later.
    QTest::newRow("status") << "TS_B0B1" << "L_Status_Reply_Age" << bytes("B001");
    QTest::newRow("errors") << "TS_B2" << "L_Errors_Reply_Age" << bytes("B201000000");
}

// The converter at 127.0.0.1 never answers. Reads repeated by auto-refresh
// faster than the wait must not put the "no reply" mark off for ever; a
// late answer then replaces it with the time of that answer.
void TestAdvancedCommissioning::noReplyMarkedWhileRefreshing()
{
    QFETCH(QString, tab);
    QFETCH(QString, label);
    QFETCH(QByteArray, reply);

    // A 50 ms wait against beats about 10 ms apart, so reads are repeated before each wait ends.
    m_dialog->setReplyTimeout(50);
    STEP(showDialog());
    STEP(m_user.openTab(tab));
    m_user.click(QStringLiteral("CB_Auto_Refresh"));
    QVERIFY(m_clock->isRunning());
    // Beats until the label shows the no-reply text, giving up after 500 beats.
    for (int beat = 0; beat < 500 && ageText(label) != text(AdvancedTexts::NoReply); ++beat) {
        QVERIFY(m_clock->beatOnce());
        QTest::qWait(10);
    }
    QCOMPARE(ageText(label), text(AdvancedTexts::NoReply));
    // The no-reply text is drawn in dark red.
    QCOMPARE(widget<QLabel>(label)->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QVERIFY(m_device.hasPendingDatagrams());

    // The device answers the last read after all.
    QNetworkDatagram last;
    // Drains the queued requests to reach the last one sent.
    while (m_device.hasPendingDatagrams())
        last = m_device.receiveDatagram();
    // The last request must be the read for the open tab.
    QCOMPARE(last.data(), tab == QLatin1String("TS_B0B1") ? bytes("B0") : bytes("B2"));
    m_clock->setNow(QDateTime(Day, QTime(10, 1, 2)));
    // Answers from m_device to the dialog's sending address and port, after moving the clock to
    // 10:01:02.
    QCOMPARE(m_device.writeDatagram(reply, last.senderAddress(), quint16(last.senderPort())), reply.size());
    QTRY_COMPARE_WITH_TIMEOUT(ageText(label), text(AdvancedTexts::LastReply).arg(QStringLiteral("10:01:02")),
                              WaitMs);
}

// One read against the simulator, then a datagram of a stranger: the pane
// lists all three with time, direction, far end and bytes.
void TestAdvancedCommissioning::datagramPaneListsTheExchange()
{
    STEP(showDialog());
    STEP(startSimulator());
    const QString simulator = QStringLiteral("127.0.0.2:%1").arg(m_simulator->port());
    // The pane does not exist until it is first shown.
    QVERIFY(!widget<QWidget>(QStringLiteral("Panel_Datagrams")));  // made when first shown
    const int height = m_dialog->height();
    m_user.click(QStringLiteral("Btn_Datagrams"));
    auto *pane = widget<QWidget>(QStringLiteral("Panel_Datagrams"));
    QVERIFY(pane && pane->isVisible());
    QVERIFY(m_dialog->height() > height);
    // The grids keep their room above the pane.
    QVERIFY(tabs()->geometry().bottom() < pane->geometry().top());
    // The tabs and the pane share the dialog height less 69, 29 and 40 px.
    QCOMPARE(tabs()->height() + pane->height(), m_dialog->height() - 69 - 29 - 40);

    m_user.click(QStringLiteral("Btn_Read_Status"));
    // One sent and one received row.
    QTRY_COMPARE_WITH_TIMEOUT(datagrams()->rowCount(), 2, WaitMs);
    QCOMPARE(datagramRow(0), (QStringList{"10:00:00.250", "sent", simulator, "B0"}));
    QCOMPARE(datagramRow(1),
             (QStringList{"10:00:00.250", "received", simulator, hexText(bytes("B0") + QByteArray(129, '\0'))}));

    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    m_clock->setNow(QDateTime(Day, QTime(10, 0, 1, 5)));
    // Sends to the dialog's bound port from a third loopback address.
    QCOMPARE(stranger.writeDatagram(bytes("B0FF"), DeviceHost, link()->boundPort()), 2);
    QTRY_COMPARE_WITH_TIMEOUT(datagrams()->rowCount(), 3, WaitMs);
    QCOMPARE(datagramRow(2), (QStringList{"10:00:01.005", "ignored: not from the device",
                                          QStringLiteral("127.0.0.3:%1").arg(stranger.localPort()), "B0 FF"}));
    // The stranger's bytes are only logged: the status grid keeps its simulator value.
    QCOMPARE(m_user.cell(QStringLiteral("ACG"), 0, Dialog::ReadStatusColumn), QStringLiteral("Enable"));

    const QString file = m_dir->filePath(QStringLiteral("datagrams"));
    // Given without a suffix, so the file is saved with ".csv" added.
    m_fixture->messages.queueSaveFileName(file);
    m_user.click(QStringLiteral("Btn_Datagrams_Save"));
    // Saved rows carry the full date and time with milliseconds, the direction, the far end and
    // spaced hex, each cell ended by ';' and each line by CRLF.
    QCOMPARE(readFile(file + QStringLiteral(".csv")),
             "Time;Direction;Address;Bytes;\r\n"
             "2026-12-13 10:00:00.250;sent;" + simulator.toLatin1() + ";B0;\r\n"
             "2026-12-13 10:00:00.250;received;" + simulator.toLatin1() + ";B0" +
             QByteArray(" 00").repeated(129) + ";\r\n"
             "2026-12-13 10:00:01.005;ignored: not from the device;127.0.0.3:" +
             QByteArray::number(stranger.localPort()) + ";B0 FF;\r\n");
    QVERIFY(m_fixture->messages.takeRecords().isEmpty());

    m_user.click(QStringLiteral("Btn_Datagrams_Clear"));
    QCOMPARE(datagrams()->rowCount(), 0);
    m_user.click(QStringLiteral("Btn_Datagrams"));
    QVERIFY(!pane->isVisible());
    // Hiding the pane restores the dialog's earlier height.
    QCOMPARE(m_dialog->height(), height);
}

void TestAdvancedCommissioning::datagramsSavedOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("chosen");         // the file dialog's answer, in the temporary folder
    QTest::addColumn<bool>("exists");            // a file is there before
    QTest::addColumn<int>("answer");             // to the overwrite question, when asked
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("boxStart");       // the box shown, empty for none

    // An empty name means the save dialog was cancelled.
    QTest::newRow("cancelled") << "" << false << int(Answer::No) << false << "";
    QTest::newRow("suffix added") << "log" << false << int(Answer::No) << true << "";
    QTest::newRow("kept when not confirmed") << "log.csv" << true << int(Answer::No) << false
                                             << "File already exists.";
    QTest::newRow("replaced when confirmed") << "log.csv" << true << int(Answer::Yes) << true
                                             << "File already exists.";
    // "%1" is filled with the chosen path before comparing.
    QTest::newRow("folder missing") << "none/log.csv" << false << int(Answer::No) << false
                                    << "%1 was not saved: ";
}

void TestAdvancedCommissioning::datagramsSavedOnlyWhenAllowed()
{
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(QString, boxStart);

    // Every written case lands on log.csv. For "none/log.csv" no file is there.
    const QString target = m_dir->filePath(QStringLiteral("log.csv"));
    // An empty chosen value stays an empty path, so the save dialog counts as cancelled.
    const QString path = chosen.isEmpty() ? QString() : m_dir->filePath(chosen);
    if (exists)
        writeFile(target, "old");
    STEP(showDialog());
    m_user.click(QStringLiteral("Btn_Read_Status"));
    // m_device never answers, so only the sent row is logged.
    QCOMPARE(datagrams()->rowCount(), 1);
    m_user.click(QStringLiteral("Btn_Datagrams"));
    m_fixture->messages.queueSaveFileName(path);
    // Queued even when no question comes, because the overwrite question is asked only in the
    // "exists" cases.
    m_fixture->messages.queueAnswer(Answer(answer));
    m_user.click(QStringLiteral("Btn_Datagrams_Save"));

    const QList<MessageService::Record> boxes = m_fixture->messages.takeRecords();
    QCOMPARE(boxes.size(), boxStart.isEmpty() ? 0 : 1);
    if (!boxStart.isEmpty())
        QVERIFY2(boxes[0].text.startsWith(boxStart.contains(QLatin1String("%1")) ? boxStart.arg(path) : boxStart),
                 qPrintable(boxes[0].text));
    const QByteArray content = readFile(target);
    if (written)
        QVERIFY2(content.startsWith("Time;Direction;Address;Bytes;\r\n"), content.constData());
    else
        QCOMPARE(content, exists ? QByteArray("old") : QByteArray("<missing>"));
}

void TestAdvancedCommissioning::gridExportedAsCsv_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("disabledRow");  // a row set to Disable in Write Status, or -1
    QTest::addColumn<QByteArray>("csv");

    // The Description is quoted because it contains ';' and '"'. Inner quotes are doubled, and ü
    // is the single byte written for it.
    const QByteArray read = "\"Read; Slave ID = 1; Type = Holding Register; Address = 0; NPoint = 2; "
                            "Mnemonic = F\xFCll \"\"A\"\"; \"";
    const QByteArray write = "\"Write; Slave ID = 2; Type = Coil Status; Address = 7; NPoint = 1; "
                             "Mnemonic = pump; \"";
    // The status reply covers polls 1 to 8; poll 11 is set to Disable: the
    // file runs to poll 11.
    QTest::newRow("status") << "TS_B0B1" << "Btn_Read_Status" << bytes("B002") << 10
                            << "N;Read Status;Write Status;Description;\r\n"
                               "1;Enable;Enable;" + read + ";\r\n"
                               "2;Disable;Enable;" + write + ";\r\n"
                               "3;Enable;Enable;;\r\n4;Enable;Enable;;\r\n5;Enable;Enable;;\r\n"
                               "6;Enable;Enable;;\r\n7;Enable;Enable;;\r\n8;Enable;Enable;;\r\n"
                               "9;;Enable;;\r\n10;;Enable;;\r\n11;;Disable;;\r\n";
    // One count: the descriptions run one poll further.
    QTest::newRow("errors") << "TS_B2" << "Btn_Read_Errors" << bytes("B205000000") << -1
                            << "N;Read Errors;Description;\r\n"
                               "1;5;" + read + ";\r\n"
                               "2;;" + write + ";\r\n";
}

void TestAdvancedCommissioning::gridExportedAsCsv()
{
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QByteArray, reply);
    QFETCH(int, disabledRow);
    QFETCH(QByteArray, csv);

    // Written before the dialog opens, so the Description column comes from its two requests.
    writeFile(m_project.accessFile(), AccessFile);
    STEP(showDialog());
    STEP(m_user.openTab(tab));
    m_user.click(button);
    // Injects the reply straight into the link's signal, with no network involved.
    emit link()->datagramReceived(reply);
    if (disabledRow >= 0)
        STEP(m_user.chooseWriteStatus(disabledRow, 1));
    m_fixture->messages.queueSaveFileName(m_dir->filePath(QStringLiteral("grid.csv")));
    m_user.click(QStringLiteral("Btn_Export_CSV"));
    QCOMPARE(readFile(m_dir->filePath(QStringLiteral("grid.csv"))), csv);
    QVERIFY(m_fixture->messages.takeRecords().isEmpty());

    // Pages without a grid have nothing to export.
    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    // Export CSV is disabled on the tab without a grid.
    QVERIFY(!widget<QWidget>(QStringLiteral("Btn_Export_CSV"))->isEnabled());
}

void TestAdvancedCommissioning::everyTabCaptionShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");

    // Three languages, each at a narrow and a wide window.
    for (const char *language : {"English", "Deutsch", "Italiano"}) {
        QTest::addRow("%s, 635 px", language) << QString::fromLatin1(language) << 635;
        QTest::addRow("%s, 1000 px", language) << QString::fromLatin1(language) << 1000;
    }
}

// Every caption whole: the tabs fit the window side by side without
// scroll buttons; a tab narrower than its caption on one line is tall
// enough for it wrapped, and wide enough for its longest word.
void TestAdvancedCommissioning::everyTabCaptionShown()
{
    QFETCH(QString, language);
    QFETCH(int, width);

    const QString folder = m_fixture->session.workspace().languageFolder();
    QVERIFY(QDir().mkpath(folder));
    // Copies the language file from the source tree, found through QX_TEST_SOURCE_DIR, into the
    // workspace's language folder.
    QVERIFY(QFile::copy(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/../languages/")
                            + language + QStringLiteral(".lng"),
                        folder + QLatin1Char('/') + language + QStringLiteral(".lng")));
    m_fixture->session.settings().language = language;
    m_fixture->session.loadLanguage();
    // Retranslates before showing so the tab bar lays out the new captions.
    m_dialog->retranslate();
    STEP(showDialog());
    m_dialog->resize(width, m_dialog->height());
    // Waits until the tab widget has taken the new window width.
    QTRY_COMPARE(tabs()->width(), width);

    QTabBar *bar = tabs()->tabBar();
    // Hidden scroll buttons mean every tab fits without scrolling.
    for (const QToolButton *scroll : bar->findChildren<QToolButton *>())
        QVERIFY(!scroll->isVisible());
    QVERIFY(bar->geometry().right() < tabs()->width());
    const QFontMetrics metrics = bar->fontMetrics();
    bool wrapped = false;
    for (int i = 0; i < bar->count(); ++i) {
        const QString caption = bar->tabText(i);
        // Tab i shows language text 817 + i.
        QCOMPARE(caption, text(817 + i));
        const QRect place = bar->tabRect(i);
        QVERIFY(bar->rect().contains(place));
        int longestWord = 0;
        for (const QString &word : caption.split(QLatin1Char(' ')))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        // No word may be cut, so each tab is wider than its longest word.
        QVERIFY2(place.width() > longestWord, qPrintable(caption));
        // A tab narrower than its one-line caption must be at least two text lines tall.
        if (place.width() <= metrics.horizontalAdvance(caption)) {
            wrapped = true;
            QVERIFY2(place.height() >= 2 * metrics.lineSpacing(), qPrintable(caption));
        }
    }
    if (width >= 1000)
        QVERIFY(!wrapped);  // room enough: plain one-line tabs
    const QString shots = qEnvironmentVariable("QX_TEST_SHOTS");
    // When QX_TEST_SHOTS is set, saves a picture named by language and width.
    if (!shots.isEmpty())
        m_dialog->grab().save(QStringLiteral("%1/tabs-%2-%3.png").arg(shots, language).arg(width));
}

QTEST_MAIN(TestAdvancedCommissioning)
#include "tst_advanced_commissioning.moc"
