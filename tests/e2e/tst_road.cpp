// The road of one configuration, as a new user takes it: the real main
// window in an empty program folder, every step in order, from the new
// project to the device update, the options and a restart.
//
// The test functions run in declaration order and share one main window;
// a failed step skips the rest of the road. Every datagram and echo
// request goes to 127.0.0.0/8 only.

#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "access/ui/AccessTableDialog.h"
#include "foundation/SettingsFile.h"
#include "foundation/ProgramRunner.h"
#include "foundation/UComon.h"
#include "shell/NewProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/MainWindow.h"
#include "foundation/XmlReading.h"
#include "comm/ui/CommunicationDialog.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/GridDelegates.h"
#include "platform/IcmpEcho.h"
#include "widgets/MessageService.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>

using MessageService::Answer;
using MessageService::Icon;

namespace {

constexpr int Wait_Ms = 5000;

bool Is_Loopback(const QString &host)
{
    quint32 address = 0;
    return parseIpv4Text(host.trimmed(), &address) && (address >> 24) == 127;
}

// The dialog's echo client behind a guard: a request to an address outside
// 127.0.0.0/8 is never sent and is remembered, so the test fails.
class Loopback_Echo : public IcmpEcho {
public:
    explicit Loopback_Echo(bool real) : m_real(real) {}
    int Echo(const QString &host, std::chrono::milliseconds timeout) override
    {
        hosts.append(host);
        if (!Is_Loopback(host))
            return 0;
        // Without an ICMP socket, a reply as the system's client reports it:
        // IP header, ICMP header and the payload.
        return m_real ? m_system.Echo(host, timeout) : 20 + 8 + SystemIcmpEcho::PayloadSize;
    }
    QStringList hosts;

private:
    bool m_real;
    SystemIcmpEcho m_system;
};

QByteArray File_Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 U32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint32 byteSum(const QByteArray &block)
{
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += quint8(block.at(i));
    return sum;
}

QStringList Texts(const QList<MessageService::Record> &records)
{
    QStringList texts;
    for (const MessageService::Record &r : records)
        texts.append(r.text);
    return texts;
}

// Clicks a check box on its box, as a user aims at it.
void Click_Box(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces the text of an edit: click into it, select all, type.
void Type(QLineEdit *edit, const QString &text)
{
    QVERIFY2(edit->isVisible() && edit->isEnabled(), qPrintable(edit->objectName()));
    QTest::mouseClick(edit, Qt::LeftButton);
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
    for (const QChar c : address) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, c.toLatin1());
    }
}

void Open_Tab(QTabWidget *tabs, QWidget *page)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    QCOMPARE(tabs->currentWidget(), page);
}

// Cells of an access grid; rows from 1 as the grid shows them.
QString Cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row - 1, column).data(Qt::EditRole).toString();
}

void Click_Cell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// A text cell: click, F2, select all, type, Enter.
void Type_Cell(QTableView *grid, int row, int column, const QString &text)
{
    Click_Cell(grid, row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "no text editor opened");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(Cell(grid, row, column), text, Wait_Ms);
}

// A list cell: click, F2, type the first word of the item (a blank would
// open the list), arrow down to it, Enter.
void Choose_Cell(QTableView *grid, int row, int column, const QString &item)
{
    Click_Cell(grid, row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY2(editor, "no list opened");
    QTest::keyClicks(editor, item.section(QLatin1Char(' '), 0, 0));
    for (int i = 0; i < 4 && editor->currentText() != item; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->currentText(), item);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(Cell(grid, row, column), item, Wait_Ms);
}

// A check-box cell: one click turns it over to the expected text.
void Tick_Cell(QTableView *grid, int row, int column, const QString &expected)
{
    Click_Cell(grid, row, column);
    QCOMPARE(Cell(grid, row, column), expected);
}

// Enters the cells of a row, each by the editor of its column: the text of
// a text or list cell, the text a check-box cell turns to.
void Enter_Row(QTableView *grid, int row, const QList<std::pair<int, const char *>> &cells)
{
    for (const auto &[column, text] : cells) {
        QAbstractItemDelegate *editor = grid->itemDelegateForColumn(column);
        if (qobject_cast<CheckBoxDelegate *>(editor))
            Tick_Cell(grid, row, column, QLatin1String(text));
        else if (qobject_cast<ListDelegate *>(editor))
            Choose_Cell(grid, row, column, QLatin1String(text));
        else
            Type_Cell(grid, row, column, QLatin1String(text));
        if (QTest::currentTestFailed())
            return;
    }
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
    // Clicks a button of the main window, which opens dialog modally;
    // action drives the dialog, which is closed afterwards if still open.
    void Drive(QAbstractButton *button, QDialog *dialog, const std::function<void()> &action);
    QString Project_File(const QString &name) const;

    QTemporaryDir m_dir;
    QString m_program;
    std::unique_ptr<MainWindow> m_window;
    bool m_broken = false;
    bool m_icmp = false;
};

void TstRoad::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MessageService::setTestMode(true);
    UComon::resetState();
    UComon::setStartProgramLimit(std::chrono::seconds(60));
    m_program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(m_program));
    QVERIFY(QDir(m_program).isEmpty());
    m_window = std::make_unique<MainWindow>(m_program);
    m_window->createDialogs();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstRoad::init()
{
    if (m_broken)
        QSKIP("an earlier step of the road failed");
    MessageService::takeRecords();
}

void TstRoad::cleanup()
{
    if (QTest::currentTestFailed())
        m_broken = true;
}

void TstRoad::cleanupTestCase()
{
    m_window.reset();
}

void TstRoad::Drive(QAbstractButton *button, QDialog *dialog, const std::function<void()> &action)
{
    auto done = std::make_shared<bool>(false);
    QPointer<QDialog> expected = dialog;
    QTimer::singleShot(0, dialog, [done, expected, action] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool opened = modal && modal == expected.data();
        if (opened) {
            QApplication::setActiveWindow(modal);
            action();
        }
        if (modal && modal->isVisible())  // whatever opened, the road must not hang on it
            modal->reject();
        *done = true;
        if (!opened)
            QFAIL(qPrintable(QStringLiteral("%1 did not open").arg(expected->objectName())));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(*done, Wait_Ms);
}

QString TstRoad::Project_File(const QString &name) const
{
    return m_program + QStringLiteral("/PROJECTS/line3/") + name;
}

void TstRoad::emptyFolderNeedsAProject()
{
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY(QFileInfo(m_program + QLatin1Char('/') + QLatin1String(folder)).isDir());
    QCOMPARE(m_window->L_Name_Conf->text(), UComon::Text(9));
    QCOMPARE(m_window->L_Name_Conf_L2->text(), UComon::Text(10));

    bool opened = false;
    QTimer::singleShot(0, [&opened] { opened = QApplication::activeModalWidget() != nullptr; });
    QTest::mouseClick(m_window->Btn_Prm_Gen, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().text, QStringLiteral("Error! Project not Valid"));
}

void TstRoad::step1CreatesTheProject()
{
    NewProjectDialog *dialog = m_window->FNew_Project;
    Drive(m_window->Btn_New, dialog, [dialog] {
        QTest::keyClicks(dialog->E_New_Proj, QStringLiteral("line3"));
        QTest::mouseClick(dialog->Btn_OK, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MessageService::takeRecords().isEmpty());
    QCOMPARE(m_window->L_Name_Conf->text(), UComon::Text(11));
    QCOMPARE(m_window->L_Name_Conf_L2->text(), QStringLiteral("line3"));
    QVERIFY(QFileInfo(Project_File(QStringLiteral("bin"))).isDir());
    QCOMPARE(UComon::fileParGen, Project_File(QStringLiteral("ParGen.xml")));
}

void TstRoad::step2SetsTheCommunication()
{
    CommunicationDialog *d = m_window->FParGen;
    Drive(m_window->Btn_Prm_Gen, d, [d] {
        QCOMPARE(d->E_IP1->text(), QStringLiteral("192"));  // the default, replaced before anything is sent
        typeAddress(d->E_IP1, QStringLiteral("127.0.0.1"));
        QCOMPARE(QStringList({d->E_IP1->text(), d->E_IP2->text(), d->E_IP3->text(), d->E_IP4->text()}),
                 QStringList({"127", "0", "0", "1"}));
        Type(d->E_NB_IN_PROFINET, QStringLiteral("32"));
        Type(d->E_NB_OUT_PROFINET, QStringLiteral("64"));
        Click_Box(d->CB_PROFINET_En_Modbus_Poll);
        QVERIFY(d->CB_PROFINET_En_Modbus_Poll->isChecked());
        Type(d->E_PROFINET_ModPolls_Address, QStringLiteral("28"));
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QVERIFY2(!d->isVisible(), qPrintable(Texts(MessageService::takeRecords()).join('\n')));
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MessageService::takeRecords().isEmpty());

    QVERIFY(File_Bytes(UComon::fileParGen).contains("<!--SW_VERSION = 1.817-->"));
    const XmlLoad load = loadXmlFile(UComon::fileParGen);
    QCOMPARE(load.status, XmlLoad::Status::Loaded);
    const QDomElement root = load.root();
    const QList<std::pair<const char *, const char *>> expected = {
        {"PROFINET_IP1", "127"},          {"PROFINET_IP2", "0"},          {"PROFINET_IP3", "0"},
        {"PROFINET_IP4", "1"},            {"MODBUS_MASTER_NB_IN", "32"},  {"MODBUS_MASTER_NB_OUT", "64"},
        {"PROFINET_ENABLE_MODBUS_POLLS", "1"}, {"PROFINET_MODBUS_POLLS_ADDRESS", "28"},
        {"PROFINET_NAME_STA", "devicename1"}};
    for (const auto &[element, text] : expected)
        QCOMPARE(childTextDef(root, QLatin1String(element), QStringLiteral("(missing)")), QLatin1String(text));
}

void TstRoad::step3FillsTheAccessTable()
{
    AccessTableDialog *d = m_window->FSetAccess;
    Drive(m_window->Btn_ModM_SetAccess, d, [d] {
        QTableView *read = d->ACG_Modbus_Read;
        // Read row 1: four holding registers placed too far in the 64-byte input area.
        Enter_Row(read, 1, {{2, "1"}, {3, "Holding Register"}, {4, "0"}, {5, "4"}, {6, "1000"}, {7, "3"},
                            {8, "60"}, {10, "Y"}, {12, "tank level"}});
        // Read row 2: kept but disabled.
        Enter_Row(read, 2, {{1, "N"}, {2, "2"}, {3, "Input Register"}, {4, "100"}, {5, "2"}, {6, "500"},
                            {7, "0"}, {8, "8"}, {12, "spare"}});
        // Write row 1: eight coils on change, from bit 2 of byte 0 of the output area.
        Open_Tab(d->PageControl1, d->TS_Modbus_Write);
        Enter_Row(d->ACG_Modbus_Write, 1, {{2, "3"}, {3, "Coil Status"}, {4, "16"}, {5, "8"}, {6, "500"},
                                           {7, "Y"}, {8, "3"}, {9, "0"}, {10, "2"}, {14, "valves"}});

        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        const QList<MessageService::Record> refused = MessageService::takeRecords();
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().icon, Icon::Error);
        QCOMPARE(refused.first().text,
                 QStringLiteral("Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"));
        QVERIFY(d->isVisible());
        QVERIFY(!QFileInfo::exists(UComon::fileSetAccess));

        Open_Tab(d->PageControl1, d->TS_Modbus_Read);
        QCOMPARE(Cell(read, 1, 12), QStringLiteral("tank level"));  // the entries are still there
        Enter_Row(read, 1, {{8, "0"}});
        // The last entry still in its editor when OK is clicked: it counts.
        Click_Cell(read, 2, 12);
        QTest::keyClick(read, Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("unused"));
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QVERIFY2(!d->isVisible(), qPrintable(Texts(MessageService::takeRecords()).join('\n')));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    QVERIFY(!QTest::currentTestFailed());

    const QByteArray saved = File_Bytes(UComon::fileSetAccess);
    QVERIFY(saved.contains("<Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" "
                           "NPoint=\"4\" PollTime=\"1000\" MaxError=\"3\" Position=\"0\" Bit=\"\" Swap=\"Y\" "
                           "Swap_Word=\"\" Mnemonic=\"tank level\"/><row Enable=\"N\" Slave_ID=\"2\""));
    QVERIFY(saved.contains("Mnemonic=\"unused\"/></Modbus_Read>"));
    QVERIFY(saved.contains("<Modbus_Write><row Enable=\"Y\" Slave_ID=\"3\" Type=\"Coil Status\" Address=\"16\" "
                           "NPoint=\"8\" PollTime=\"500\" OnChange=\"Y\" MaxError=\"3\" Position=\"0\" Bit=\"2\""));
    QCOMPARE(saved.count("<row "), 3);
}

void TstRoad::step4WritesTheGsdmlFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("engineering"));
    QVERIFY(QDir().mkpath(folder));
    MessageService::queueSaveFileName(folder + QStringLiteral("/as offered.xml"));
    GsdmlFileNameDialog *d = m_window->FProfinetFileName;
    Drive(m_window->Btn_PROFINET_XML, d, [d] {
        Type(d->E_XML_User, QStringLiteral("line3"));
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MessageService::takeRecords().isEmpty());

    const QStringList written = QDir(folder).entryList(QDir::Files);
    QCOMPARE(written, QStringList(d->nameFileXml));
    QVERIFY(d->nameFileXml.startsWith(QStringLiteral("GSDML-V2.31-Norvane-QD7240_line3-")));
    const QByteArray gsdml = File_Bytes(folder + QLatin1Char('/') + d->nameFileXml);
    QVERIFY(gsdml.contains("<Input> <DataItem DataType=\"OctetString\" Length=\"64\""));
    QVERIFY(gsdml.contains("<Output><DataItem DataType=\"OctetString\" Length=\"32\""));
    QVERIFY(gsdml.contains("DNS_CompatibleName=\"devicename1\""));
}

// The ping of step 5 uses the system's echo client when it can send here
// (an ICMP socket or the ping program); otherwise a stand-in answers.
void TstRoad::icmpEchoOnLoopback()
{
    try {
        SystemIcmpEcho echo;
        m_icmp = echo.Echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(1000)) > 0;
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
    const QString updater = m_program + QStringLiteral("/Ethernet_Update.exe");
    QFile script(updater);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "here=$(dirname \"$0\")\n"
                 "echo ran > \"$here/updater_ran.txt\"\n"
                 "cp \"$here/Ethernet_Update.xml\" \"$here/job_seen.xml\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    UpdateDeviceDialog *d = m_window->FBootTCP;
    Loopback_Echo echo(m_icmp);
    d->setPingServices(&echo, nullptr);
    QByteArray bank2WhenShown;
    Drive(m_window->Btn_CreateBin, d, [&] {
        bank2WhenShown = File_Bytes(Project_File(QStringLiteral("bin/bank2.bin")));
        QVERIFY(!d->inSecondStage());
        typeAddress(d->E_IP1, QStringLiteral("127.0.0.1"));
        const QString typed = QStringList({d->E_IP1->text(), d->E_IP2->text(), d->E_IP3->text(), d->E_IP4->text()})
                                  .join(QLatin1Char('.'));
        QCOMPARE(typed, QStringLiteral("127.0.0.1"));  // never ping the remembered default
        QTest::mouseClick(d->Btn_Ping, Qt::LeftButton);
        QCOMPARE(d->LPing->text(), UComon::Text(82));
        QTest::mouseClick(d->Btn_Next, Qt::LeftButton);
        QVERIFY(d->inSecondStage());
        for (QCheckBox *box : {d->CB_Firmware, d->CB_Read_Firm, d->CB_Conf, d->CB_Read_Conf})
            QVERIFY(box->isChecked());
        QTest::mouseClick(d->Btn_Update, Qt::LeftButton);
        QVERIFY(d->inSecondStage());
        d->close();  // the close box: the second stage has no Cancel button
    });
    d->setPingServices(nullptr, nullptr);
    for (const QString &host : echo.hosts)
        QVERIFY2(Is_Loopback(host), qPrintable(host));
    QVERIFY(!echo.hosts.isEmpty());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MessageService::takeRecords().isEmpty());

    // The banks: two records (the disabled read request takes none).
    const QByteArray bank = File_Bytes(Project_File(QStringLiteral("bin/bank.bin")));
    const QByteArray bank1 = File_Bytes(Project_File(QStringLiteral("bin/bank1.bin")));
    const QByteArray bank2 = File_Bytes(Project_File(QStringLiteral("bin/bank2.bin")));
    QCOMPARE(bank.size(), 2048 + 2 * 32);
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2, bank.mid(2048));
    QCOMPARE(bank2WhenShown, bank2);  // compiled before the dialog opened
    for (const QByteArray &block : {bank.left(2048), bank1}) {
        QCOMPARE(U32(block, 72), 2u);
        QCOMPARE(block.mid(40, 4), QByteArray::fromHex("7f000001"));
        QCOMPARE(U32(block, 116), 32u);
        QCOMPARE(U32(block, 120), 64u);
        QCOMPARE(U32(block, 2044), byteSum(block));
    }
    QCOMPARE(U32(bank, 12), 115200u);   // the dialog's default baud rate
    QCOMPARE(U32(bank1, 416), 115200u);
    QCOMPARE(quint8(bank.at(97)), quint8(1));  // RS232
    QCOMPARE(U32(bank1, 1520), 1u);
    QCOMPARE(bank.mid(680, 12), QByteArray("devicename1\0", 12));
    QCOMPARE(bank1.mid(1012, 12), QByteArray("devicename1\0", 12));
    QCOMPARE(U32(bank, 436), 29u);      // poll field at 28, stored plus one
    QCOMPARE(U32(bank1, 1696), 29u);
    QCOMPARE(U32(bank1, 196), 0x80000u);
    QCOMPARE(bank2.left(32), QByteArray::fromHex("0000" "0000" "e8030000" "01" "03" "0000" "0400"
                                                 "00000000000000000000" "03000000" "00" "00" "08" "04"));
    QCOMPARE(bank2.mid(32), QByteArray::fromHex("0000" "0200" "f4010000" "03" "0f" "1000" "0800"
                                                "00000000000000000000" "03000000" "00" "00" "01" "01"));

    // The updater ran and found its job: firmware and banks, five operations.
    QVERIFY(QFileInfo::exists(m_program + QStringLiteral("/updater_ran.txt")));
    const XmlLoad job = loadXmlFile(m_program + QStringLiteral("/job_seen.xml"));
    QCOMPARE(job.status, XmlLoad::Status::Loaded);
    QCOMPARE(childTextDef(job.root(), QStringLiteral("IP_Address_Dev"), {}), QStringLiteral("127.0.0.1"));
    const QDomNodeList operations = job.root().firstChildElement(QStringLiteral("Operations")).childNodes();
    QCOMPARE(operations.size(), 5);
    QStringList files;
    for (int i = 0; i < operations.size(); ++i)
        files.append(childTextDef(operations.at(i), QStringLiteral("Ope_FileName"), {}));
    QCOMPARE(files, QStringList({m_program + "/MASTER/Sim7240.sim", m_program + "/MASTER/Sim7240_K64.sim",
                                 Project_File("bin/bank.bin"), Project_File("bin/bank1.bin"),
                                 Project_File("bin/bank2.bin")}));
    QCOMPARE(UComon::lastIpAddress, QStringLiteral("127.0.0.1"));
}

void TstRoad::optionsSwitchLanguageAndReadThePolls()
{
    const QString shipped = qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/e2e/data/Italiano.lng");
    const QString language = m_program + QStringLiteral("/LANGUAGE/Italiano.lng");
    QVERIFY(QFile::copy(shipped, language));
    QVERIFY(QFile::setPermissions(language, QFileDevice::ReadOwner | QFileDevice::WriteOwner));  // listed only if writable

    SimulatorServer converter;
    QString error;
    QVERIFY2(converter.Start(QHostAddress(QStringLiteral("127.0.0.2")), 0, &error), qPrintable(error));
    converter.State().setPollDisabled(2, true);
    AdvancedFunctionsDialog *adv = m_window->FAdvanceFunctions;
    adv->Link().setLocalPort(0);
    adv->Link().setDevicePort(converter.Port());

    OptionsDialog *d = m_window->FSoftOptions;
    Drive(m_window->Btn_Opz, d, [&] {
        QCOMPARE(d->L_L[0]->text(), QStringLiteral("Italiano"));
        MessageService::queueAnswer(Answer::Yes);
        QTest::mouseClick(d->L_L[0], Qt::LeftButton);
        const QList<MessageService::Record> asked = MessageService::takeRecords();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().icon, Icon::Confirmation);
        QCOMPARE(asked.first().text, QStringLiteral("Do you want to change the Language from English to Italiano?"));

        // The texts of every window follow at once.
        QCOMPARE(m_window->L_Begin->text(), QStringLiteral("Inizio"));
        QCOMPARE(m_window->Btn_New->text(), QStringLiteral("Nuova Configurazione"));
        QCOMPARE(m_window->Btn_Prm_Gen->text(), QStringLiteral("Imposta Comunicazione"));
        QCOMPARE(m_window->Btn_Open->text(), QStringLiteral("Open Configuration"));  // not in the file
        QCOMPARE(d->windowTitle(), QStringLiteral("Opzioni Software"));
        QCOMPARE(d->PC_Options->tabText(0), QStringLiteral("Lingua"));
        QCOMPARE(m_window->FNew_Project->windowTitle(), QStringLiteral("Crea Nuova Configurazione"));
        QCOMPARE(m_window->FParGen->windowTitle(), QStringLiteral("Imposta Comunicazione"));
        QCOMPARE(m_window->FParGen->GB_PROFINET->title(), QStringLiteral(" PROFINET IO "));
        QCOMPARE(m_window->FSetAccess->windowTitle(), QStringLiteral("Imposta Accesso Modbus"));
        QCOMPARE(m_window->FSetAccess->PageControl1->tabText(1), QStringLiteral("Scrittura Modbus"));
        QCOMPARE(m_window->FBootTCP->windowTitle(), QStringLiteral("Aggiorna Dispositivo"));
        QCOMPARE(m_window->FBootTCP->Btn_Ping->text(), QStringLiteral("Verifica"));
        QCOMPARE(m_window->FProfinetFileName->windowTitle(), QStringLiteral("Nome del File XML PROFINET"));
        QCOMPARE(adv->windowTitle(), QStringLiteral("Funzioni Avanzate"));
        QCOMPARE(d->Btn_Advance_Functions->text(), QStringLiteral("Apri Funzioni Avanzate"));

        Open_Tab(d->PC_Options, d->TS_Con_Options);
        Click_Box(d->CB_En_Con);
        QVERIFY(d->CB_En_Con->isChecked());
        QVERIFY(!d->CB_Update->isChecked());  // no version check: nothing leaves this machine

        Open_Tab(d->PC_Options, d->TS_AdvanceFunctions);
        Drive(d->Btn_Advance_Functions, adv, [&] {
            QCOMPARE(adv->E_IP_Address->text(), QStringLiteral("127.0.0.1"));  // from ParGen.xml
            Type(adv->E_IP_Address, QStringLiteral("127.0.0.2"));
            QVERIFY(Is_Loopback(adv->E_IP_Address->text()));
            QCOMPARE(adv->PageControl1->currentWidget(), adv->TS_B0B1);
            QCOMPARE(adv->Btn_Read_Status->text(), QStringLiteral("Leggi Stato"));
            QTest::mouseClick(adv->Btn_Read_Status, Qt::LeftButton);
            using F = AdvancedFunctionsDialog;
            const auto shown = [adv](int poll, int column) {  // the grid's text of a poll (from 1)
                return adv->ACG->model()->index(poll - 1, column).data(Qt::DisplayRole).toString();
            };
            QTRY_COMPARE_WITH_TIMEOUT(shown(2, F::ACG_Read_Status), QStringLiteral("Disable"), Wait_Ms);
            QCOMPARE(shown(1, F::ACG_Read_Status), QStringLiteral("Enable"));
            QCOMPARE(shown(3, F::ACG_Read_Status), QStringLiteral("Enable"));
            // Each poll described from the table saved in step 3.
            QVERIFY2(shown(1, F::ACG_Description).contains(QStringLiteral("tank level")),
                     qPrintable(shown(1, F::ACG_Description)));
            QVERIFY(shown(2, F::ACG_Description).contains(QStringLiteral("unused")));
            QVERIFY(shown(3, F::ACG_Description).contains(QStringLiteral("valves")));
            QCOMPARE(adv->statusLine(), QString());
            QTest::mouseClick(adv->Btn_Exit, Qt::LeftButton);
            QVERIFY(!adv->isVisible());
        });
        QVERIFY(!adv->Link().isOpen());

        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MessageService::takeRecords().isEmpty());
    QCOMPARE(UComon::languageName, QStringLiteral("Italiano"));
    QVERIFY(UComon::enInternet);
    QVERIFY(!m_window->timerUpdate->isActive());
}

void TstRoad::closeKeepsTheSettingsAndRestartRestores()
{
    QTest::mouseClick(m_window->Btn_Close, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QVERIFY(MessageService::takeRecords().isEmpty());
    const QString path = m_program + QStringLiteral("/Velcaro.xml");
    const Settings saved = readSettings(path);
    QCOMPARE(saved.projectName, QStringLiteral("line3"));
    QCOMPARE(saved.ipAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(saved.language, QStringLiteral("Italiano"));
    QVERIFY(saved.enableInternet);
    QVERIFY(!saved.enableUpdate);
    QVERIFY(!saved.enableJumpTable);
    QVERIFY(!saved.enableAutoSize);
    const QByteArray bytes = File_Bytes(path);
    QVERIFY(bytes.contains("<projectname>line3</projectname>"));
    QVERIFY(bytes.contains("<ipaddress>127.0.0.1</ipaddress>"));

    // A new start of the program on the same folder.
    m_window.reset();
    UComon::resetState();
    m_window = std::make_unique<MainWindow>(m_program);
    m_window->createDialogs();
    m_window->show();
    QCOMPARE(m_window->L_Name_Conf->text(), UComon::Text(11));
    QCOMPARE(m_window->L_Name_Conf_L2->text(), QStringLiteral("line3"));
    QCOMPARE(UComon::pathProject, m_program + QStringLiteral("/PROJECTS/line3"));
    QCOMPARE(UComon::fileSetAccess, Project_File(QStringLiteral("ModbusM_SetAccess.xml")));
    QCOMPARE(UComon::lastIpAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(m_window->L_Begin->text(), QStringLiteral("Inizio"));
    QCOMPARE(m_window->FBootTCP->windowTitle(), QStringLiteral("Aggiorna Dispositivo"));
}

QTEST_MAIN(TstRoad)
#include "tst_road.moc"
