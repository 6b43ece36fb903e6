#include "advanced/AdvancedDatagrams.h"
#include "advanced/ui/PollGridModel.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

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
#include <QUdpSocket>

#include <memory>

using namespace AdvancedDatagrams;
using MessageService::Icon;

namespace {

constexpr int Wait_Ms = 5000;

// Runs a helper that checks as it goes and ends the test when it failed.
#define STEP(call)                        \
    do {                                  \
        call;                             \
        if (QTest::currentTestFailed())   \
            return;                       \
    } while (false)
const QHostAddress Device_Host(QStringLiteral("127.0.0.1"));

QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

void Write_File(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray ParGen_With_Address(const QString &address)
{
    const QStringList octets = address.split(QLatin1Char('.'));
    QByteArray xml = "<Par_Gen>";
    for (int i = 0; i < 4; ++i)
        xml += QStringLiteral("<PROFINET_IP%1>%2</PROFINET_IP%1>").arg(i + 1).arg(octets[i]).toUtf8();
    return xml + "</Par_Gen><!--SW_VERSION = 1.817-->";
}

// The next datagram that reached the socket, or an invalid one after the wait.
QNetworkDatagram Next_Datagram(QUdpSocket &socket)
{
    if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, Wait_Ms))
        return {};
    return socket.receiveDatagram();
}

}  // namespace

class TestAdvancedDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showingPreparesTheDialog();
    void setLangAppliesTexts();
    void commandsFromTheButtons_data();
    void commandsFromTheButtons();
    void writeStatusSendsTheGridAsBitmap();
    void refusedNumbersSendNothing_data();
    void refusedNumbersSendNothing();
    void repliesAppliedToTheGrids();
    void copyStatusTakesOnlyReportedRows();
    void replyFromAnotherSenderIgnored();
    void takenPortReportedAndDialogUsable();
    void unusableAddressReported();
    void endToEndWithTheSimulator();

private:
    void Show_Dialog();
    void Open_Tab(QWidget *page);
    void Click(const QString &buttonName);
    void Type(QLineEdit *edit, const QString &text);
    void Choose(QComboBox *combo, int item);
    void Choose_Write_Status(int row, int item);
    QString ReadStatus(int row) const;
    QString WriteStatus(int row) const;
    QString ReadErrors(int row) const;
    void Expect_Sent(const QByteArray &datagram);

    QTemporaryDir m_dir;
    QUdpSocket m_device;  // stands in for the converter, on 127.0.0.1
    std::unique_ptr<AdvancedFunctionsDialog> m_dlg;
};

void TestAdvancedDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MessageService::setTestMode(true);
}

void TestAdvancedDialog::init()
{
    UComon::resetState();
    UComon::setProgramFolder(m_dir.filePath(QStringLiteral("program")));
    UComon::codeSw = QStringLiteral("QX7240");
    LanguageText::loadDefaultTexts();
    UComon::nameProject = QStringLiteral("P1");
    UComon::pathProject = UComon::projectFolder(UComon::nameProject);
    QVERIFY(QDir().mkpath(UComon::pathProject));
    UComon::setFiles();
    QFile::remove(UComon::fileSetAccess);
    Write_File(UComon::fileParGen, ParGen_With_Address(QStringLiteral("127.0.0.1")));
    MessageService::takeRecords();

    QVERIFY(m_device.bind(Device_Host, 0));
    m_dlg = std::make_unique<AdvancedFunctionsDialog>();
    m_dlg->Link().setLocalPort(0);
    m_dlg->Link().setDevicePort(m_device.localPort());
}

void TestAdvancedDialog::cleanup()
{
    m_dlg.reset();
    m_device.close();
}

void TestAdvancedDialog::Show_Dialog()
{
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
}

void TestAdvancedDialog::Open_Tab(QWidget *page)
{
    QTabBar *bar = m_dlg->PageControl1->tabBar();
    const int index = m_dlg->PageControl1->indexOf(page);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(m_dlg->PageControl1->currentWidget(), page);
}

void TestAdvancedDialog::Click(const QString &buttonName)
{
    auto *button = m_dlg->findChild<FlatButton *>(buttonName);
    QVERIFY2(button, qPrintable(buttonName));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestAdvancedDialog::Type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

void TestAdvancedDialog::Choose(QComboBox *combo, int item)
{
    combo->setFocus();
    for (int i = 0; i < 4 && combo->currentIndex() != item; ++i)
        QTest::keyClick(combo, combo->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), item);
}

// Picks an item of the Write Status drop-down of a row (from 0) as a user
// would: click the cell, F2, arrow keys, Enter.
void TestAdvancedDialog::Choose_Write_Status(int row, int item)
{
    QTableView *grid = m_dlg->ACG;
    const QModelIndex cell = m_dlg->ACG_Model->index(row, AdvancedFunctionsDialog::ACG_Write_Status);
    grid->scrollTo(cell);
    if (grid->currentIndex() != cell)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(editor);
    Choose(editor, item);
    const QString chosen = editor->currentText();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(WriteStatus(row), chosen, Wait_Ms);  // committed once queued
}

QString TestAdvancedDialog::ReadStatus(int row) const
{
    return m_dlg->ACG_Model->Cell(row, AdvancedFunctionsDialog::ACG_Read_Status);
}

QString TestAdvancedDialog::WriteStatus(int row) const
{
    return m_dlg->ACG_Model->Cell(row, AdvancedFunctionsDialog::ACG_Write_Status);
}

QString TestAdvancedDialog::ReadErrors(int row) const
{
    return m_dlg->ACG2_Model->Cell(row, AdvancedFunctionsDialog::ACG2_Read_Errors);
}

void TestAdvancedDialog::Expect_Sent(const QByteArray &datagram)
{
    const QNetworkDatagram in = Next_Datagram(m_device);
    QVERIFY2(in.isValid(), "no datagram reached the device");
    QCOMPARE(Hex(in.data()), Hex(datagram));
    QCOMPARE(in.senderPort(), int(m_dlg->Link().localPort()));
}

void TestAdvancedDialog::showingPreparesTheDialog()
{
    QFile::copy(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/advanced/data/access_3r2w.xml"),
                UComon::fileSetAccess);
    STEP(Show_Dialog());
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Advance Functions"));
    QCOMPARE(m_dlg->size(), QSize(635, 465));
    QCOMPARE(m_dlg->PageControl1->currentWidget(), m_dlg->TS_B0B1);
    QCOMPARE(m_dlg->E_IP_Address->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(m_dlg->lastCommand, -1);
    QVERIFY(m_dlg->Link().isOpen());
    QCOMPARE(m_dlg->statusLine(), QString());
    QCOMPARE(m_dlg->ACG_Model->rowCount(), 1024);
    QCOMPARE(m_dlg->ACG2_Model->rowCount(), 1024);
    QCOMPARE(m_dlg->ACG_Model->Column(AdvancedFunctionsDialog::ACG_Write_Status),
             QStringList(1024, QStringLiteral("Enable")));
    for (int row = 0; row < 5; ++row) {
        const QString d = m_dlg->ACG_Model->Cell(row, AdvancedFunctionsDialog::ACG_Description);
        QVERIFY(d.startsWith(row < 3 ? QStringLiteral("Read; ") : QStringLiteral("Write; ")));
        QCOMPARE(m_dlg->ACG2_Model->Cell(row, AdvancedFunctionsDialog::ACG2_Description), d);
    }
    QCOMPARE(m_dlg->ACG_Model->Cell(0, AdvancedFunctionsDialog::ACG_Description),
             QStringLiteral("Read; Slave ID = 1; Type = Holding Register; Address = 0; NPoint = 10; "
                            "Mnemonic = level; "));
    QCOMPARE(m_dlg->ACG_Model->Cell(5, AdvancedFunctionsDialog::ACG_Description), QString());

    // Only Write Status is editable; the N column shows the poll number.
    const QModelIndex n = m_dlg->ACG_Model->index(9, 0);
    QCOMPARE(n.data().toString(), QStringLiteral("10"));
    QVERIFY(!(n.flags() & Qt::ItemIsEditable));
    for (int c : {1, 3})
        QVERIFY(!(m_dlg->ACG_Model->index(0, c).flags() & Qt::ItemIsEditable));
    for (int c : {1, 2})
        QVERIFY(!(m_dlg->ACG2_Model->index(0, c).flags() & Qt::ItemIsEditable));

    // The next showing resets Write Status and the descriptions, keeps the
    // read columns and frees the port in between.
    STEP(Choose_Write_Status(0, 1));
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    m_dlg->IdUDPS1UDPRead(Bytes("B001"));
    QCOMPARE(ReadStatus(0), QStringLiteral("Disable"));
    m_dlg->hide();
    QVERIFY(!m_dlg->Link().isOpen());
    QVERIFY(QFile::remove(UComon::fileSetAccess));
    STEP(Show_Dialog());
    QCOMPARE(WriteStatus(0), QStringLiteral("Enable"));
    QCOMPARE(ReadStatus(0), QStringLiteral("Disable"));
    QCOMPARE(m_dlg->ACG_Model->Cell(0, AdvancedFunctionsDialog::ACG_Description), QString());
    QCOMPARE(m_dlg->lastCommand, -1);
}

void TestAdvancedDialog::setLangAppliesTexts()
{
    STEP(Show_Dialog());
    STEP(Open_Tab(m_dlg->TS_B3B4));
    STEP(Choose(m_dlg->CB_WS_TransparentMode, 1));
    UComon::textTable[817] = QStringLiteral("Polls");
    UComon::textTable[836] = QStringLiteral("On");
    UComon::textTable[853] = QStringLiteral("Bad slave");
    m_dlg->retranslate();
    QCOMPARE(m_dlg->PageControl1->tabText(0), QStringLiteral("Polls"));
    QCOMPARE(m_dlg->CB_WS_TransparentMode->currentIndex(), 0);
    QCOMPARE(m_dlg->CB_WS_TransparentMode->currentText(), QStringLiteral("On"));
    // The grid's status words are fixed English texts.
    QCOMPARE(WriteStatus(0), QStringLiteral("Enable"));
    STEP(Open_Tab(m_dlg->TS_B5B6));
    STEP(Type(m_dlg->E_B5_IDSlave, QStringLiteral("0")));
    STEP(Click(QStringLiteral("Btn_B5_Write")));
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].text, QStringLiteral("Bad slave"));
}

void TestAdvancedDialog::commandsFromTheButtons_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("lastCmd");

    QTest::newRow("read status") << "TS_B0B1" << "" << "" << "" << 0 << "Btn_Read_Status"
                                 << Bytes("B0") << 0;
    QTest::newRow("read errors") << "TS_B2" << "" << "" << "" << 0 << "Btn_Read_Errors"
                                 << Bytes("B2") << 2;
    QTest::newRow("read transparent mode") << "TS_B3B4" << "" << "" << "" << 0
                                           << "Btn_Read_Status_Transparent_Mode" << Bytes("B4") << 4;
    QTest::newRow("transparent mode, first item") << "TS_B3B4" << "" << "" << "CB_WS_TransparentMode" << 0
                                                  << "Btn_Write_Status_Transparent_Mode" << Bytes("B301") << -1;
    QTest::newRow("transparent mode, second item") << "TS_B3B4" << "" << "" << "CB_WS_TransparentMode" << 1
                                                   << "Btn_Write_Status_Transparent_Mode" << Bytes("B300") << -1;
    QTest::newRow("B5 slave 12, second item") << "TS_B5B6" << "E_B5_IDSlave" << "12" << "CB_B5_EnableDisable" << 1
                                              << "Btn_B5_Write" << Bytes("B50C01") << 5;
    QTest::newRow("B5 slave 247, first item") << "TS_B5B6" << "E_B5_IDSlave" << "247" << "CB_B5_EnableDisable" << 0
                                              << "Btn_B5_Write" << Bytes("B5F700") << 5;
    QTest::newRow("B6 poll 0") << "TS_B5B6" << "E_B6_NumPoll" << "0" << "CB_B6_EnableDisable" << 0
                               << "Btn_B6_Write" << Bytes("B60000") << 6;
    QTest::newRow("B6 poll $FF, second item") << "TS_B5B6" << "E_B6_NumPoll" << "$FF" << "CB_B6_EnableDisable" << 1
                                              << "Btn_B6_Write" << Bytes("B6FF01") << 6;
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
    QFETCH(int, lastCmd);

    STEP(Show_Dialog());
    STEP(Open_Tab(m_dlg->findChild<QWidget *>(tab)));
    if (!edit.isEmpty())
        STEP(Type(m_dlg->findChild<QLineEdit *>(edit), text));
    if (!combo.isEmpty())
        STEP(Choose(m_dlg->findChild<QComboBox *>(combo), item));
    STEP(Click(button));
    STEP(Expect_Sent(sent));
    QCOMPARE(m_dlg->lastCommand, lastCmd);
    QCOMPARE(m_dlg->statusLine(), QString());
    QVERIFY(MessageService::takeRecords().isEmpty());
}

void TestAdvancedDialog::writeStatusSendsTheGridAsBitmap()
{
    STEP(Show_Dialog());
    STEP(Choose_Write_Status(1, 1));
    STEP(Choose_Write_Status(9, 1));
    STEP(Choose_Write_Status(20, 1));
    STEP(Choose_Write_Status(20, 0));
    STEP(Click(QStringLiteral("Btn_Write_Status")));
    STEP(Expect_Sent(Bytes("B10202") + QByteArray(127, '\0')));
    QCOMPARE(m_dlg->lastCommand, -1);
}

void TestAdvancedDialog::refusedNumbersSendNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("message");

    QTest::newRow("slave 0") << "E_B5_IDSlave" << "0" << "Btn_B5_Write" << 853;
    QTest::newRow("slave 248") << "E_B5_IDSlave" << "248" << "Btn_B5_Write" << 853;
    QTest::newRow("slave empty") << "E_B5_IDSlave" << "" << "Btn_B5_Write" << 853;
    QTest::newRow("slave letters") << "E_B5_IDSlave" << "a1" << "Btn_B5_Write" << 853;
    QTest::newRow("poll 256") << "E_B6_NumPoll" << "256" << "Btn_B6_Write" << 854;
    QTest::newRow("poll -1") << "E_B6_NumPoll" << "-1" << "Btn_B6_Write" << 854;
    QTest::newRow("poll trailing blank") << "E_B6_NumPoll" << "5 " << "Btn_B6_Write" << 854;
}

void TestAdvancedDialog::refusedNumbersSendNothing()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, message);

    STEP(Show_Dialog());
    STEP(Open_Tab(m_dlg->TS_B5B6));
    STEP(Type(m_dlg->findChild<QLineEdit *>(edit), text));
    STEP(Click(button));
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].icon, Icon::Error);
    QCOMPARE(records[0].buttons, MessageService::Buttons::Ok);
    QCOMPARE(records[0].text, UComon::Text(message));
    QCOMPARE(m_dlg->lastCommand, -1);
    // The next datagram the device sees is the one sent after.
    STEP(Open_Tab(m_dlg->TS_B2));
    STEP(Click(QStringLiteral("Btn_Read_Errors")));
    STEP(Expect_Sent(Bytes("B2")));
}

void TestAdvancedDialog::repliesAppliedToTheGrids()
{
    STEP(Show_Dialog());
    m_dlg->IdUDPS1UDPRead(Bytes("B0FF"));  // nothing asked yet
    QCOMPARE(ReadStatus(0), QString());

    STEP(Click(QStringLiteral("Btn_Read_Status")));
    m_dlg->IdUDPS1UDPRead(Bytes("B0FFFF"));
    m_dlg->IdUDPS1UDPRead(Bytes("B005"));
    const QStringList expected{"Disable", "Enable", "Disable", "Enable", "Enable", "Enable",
                               "Enable", "Enable"};
    for (int row = 0; row < 8; ++row)
        QCOMPARE(ReadStatus(row), expected[row]);
    for (int row = 8; row < 16; ++row)
        QCOMPARE(ReadStatus(row), QStringLiteral("Disable"));  // not covered: kept
    QCOMPARE(ReadStatus(16), QString());

    STEP(Open_Tab(m_dlg->TS_B2));
    STEP(Click(QStringLiteral("Btn_Read_Errors")));
    m_dlg->IdUDPS1UDPRead(Bytes("B000"));  // a status reply after Read Errors
    QCOMPARE(ReadStatus(0), QStringLiteral("Disable"));
    m_dlg->IdUDPS1UDPRead(Bytes("B2010000" "00FFFFFF" "FF07"));
    QCOMPARE(ReadErrors(0), QStringLiteral("1"));
    QCOMPARE(ReadErrors(1), QStringLiteral("4294967295"));
    QCOMPARE(ReadErrors(2), QString());

    STEP(Open_Tab(m_dlg->TS_B3B4));
    STEP(Click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QCOMPARE(m_dlg->L_Status_TransparenMode->text(), QStringLiteral("--"));
    m_dlg->IdUDPS1UDPRead(Bytes("B4"));
    QCOMPARE(m_dlg->L_Status_TransparenMode->text(), QStringLiteral("--"));
    m_dlg->IdUDPS1UDPRead(Bytes("B401"));
    QCOMPARE(m_dlg->L_Status_TransparenMode->text(), UComon::Text(852));
    m_dlg->IdUDPS1UDPRead(Bytes("B402"));  // lastCommand stays: later replies shown too
    QCOMPARE(m_dlg->L_Status_TransparenMode->text(), UComon::Text(851));
    m_dlg->IdUDPS1UDPRead(Bytes("B2FF000000"));
    QCOMPARE(ReadErrors(0), QStringLiteral("1"));
}

void TestAdvancedDialog::copyStatusTakesOnlyReportedRows()
{
    STEP(Show_Dialog());
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    STEP(Expect_Sent(Bytes("B0")));
    m_dlg->IdUDPS1UDPRead(Bytes("B005"));
    Choose_Write_Status(8, 1);  // poll 9: no reported status
    STEP(Click(QStringLiteral("Btn_Copy")));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(WriteStatus(row), ReadStatus(row));
    QCOMPARE(WriteStatus(8), QStringLiteral("Disable"));
    QCOMPARE(WriteStatus(9), QStringLiteral("Enable"));
    // Copying sends nothing: the next datagram is the one sent after.
    STEP(Click(QStringLiteral("Btn_Write_Status")));
    STEP(Expect_Sent(Bytes("B105") + QByteArray(1, char(1)) + QByteArray(127, '\0')));
}

void TestAdvancedDialog::replyFromAnotherSenderIgnored()
{
    STEP(Show_Dialog());
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    const quint16 port = m_dlg->Link().localPort();
    QVERIFY(port != 0);

    STEP(Open_Tab(m_dlg->TS_B2));
    STEP(Click(QStringLiteral("Btn_Read_Errors")));
    const QNetworkDatagram command = Next_Datagram(m_device);
    QVERIFY(command.isValid());
    QCOMPARE(stranger.writeDatagram(Bytes("B2" "07000000" "09000000"), Device_Host, port), 9);
    QCOMPARE(m_device.writeDatagram(Bytes("B201000000"), command.senderAddress(),
                                    quint16(command.senderPort())), 5);
    QTRY_COMPARE_WITH_TIMEOUT(ReadErrors(0), QStringLiteral("1"), Wait_Ms);
    QCOMPARE(ReadErrors(1), QString());  // the stranger's count never showed
}

void TestAdvancedDialog::takenPortReportedAndDialogUsable()
{
    QUdpSocket blocker;
    QVERIFY(blocker.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
    const quint16 port = blocker.localPort();
    m_dlg->Link().setLocalPort(port);
    STEP(Show_Dialog());
    QVERIFY(!m_dlg->Link().isOpen());
    QVERIFY2(m_dlg->statusLine().contains(QStringLiteral("UDP port %1 could not be opened").arg(port)),
             qPrintable(m_dlg->statusLine()));
    QVERIFY(m_dlg->L_Link_Status->isVisible());

    // The dialog still works: commands are refused with a reason, checks run.
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    QVERIFY(m_dlg->statusLine().startsWith(QStringLiteral("Not sent:")));
    QVERIFY(!m_device.hasPendingDatagrams());
    STEP(Open_Tab(m_dlg->TS_B5B6));
    STEP(Type(m_dlg->E_B5_IDSlave, QStringLiteral("300")));
    STEP(Click(QStringLiteral("Btn_B5_Write")));
    QCOMPARE(MessageService::takeRecords().size(), 1);
    STEP(Click(QStringLiteral("Btn_Exit")));
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));

    // Once the port is free, the next showing binds it.
    blocker.close();
    STEP(Show_Dialog());
    QVERIFY(m_dlg->Link().isOpen());
    QCOMPARE(m_dlg->Link().localPort(), port);
    QCOMPARE(m_dlg->statusLine(), QString());
    STEP(Open_Tab(m_dlg->TS_B0B1));
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    STEP(Expect_Sent(Bytes("B0")));
}

void TestAdvancedDialog::unusableAddressReported()
{
    Write_File(UComon::fileParGen, "<Par_Gen><PROFINET_IP1>$7F</PROFINET_IP1></Par_Gen>");
    STEP(Show_Dialog());
    QCOMPARE(m_dlg->E_IP_Address->text(), QStringLiteral("$7F.168.0.5"));
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    QCOMPARE(m_dlg->statusLine(), QStringLiteral("Not sent: \"$7F.168.0.5\" is not an IP address"));
    STEP(Type(m_dlg->E_IP_Address, QStringLiteral("127.0.0.1")));
    STEP(Click(QStringLiteral("Btn_Read_Status")));
    STEP(Expect_Sent(Bytes("B0")));
    QCOMPARE(m_dlg->statusLine(), QString());

    Write_File(UComon::fileParGen, "<Par_Gen><PROFINET_IP1>");
    m_dlg->hide();
    STEP(Show_Dialog());
    QCOMPARE(m_dlg->E_IP_Address->text(), QStringLiteral("192.168.0.5"));
    QVERIFY(m_dlg->statusLine().contains(QStringLiteral("ParGen.xml could not be read")));
}

// Write a status, read it back, read the errors, set and read the
// transparent mode, through the dialog and the simulator sharing one port
// as they do on a user's machine.
void TestAdvancedDialog::endToEndWithTheSimulator()
{
    Write_File(UComon::fileParGen, ParGen_With_Address(QStringLiteral("127.0.0.2")));
    STEP(Show_Dialog());
    const quint16 port = m_dlg->Link().localPort();
    SimulatorServer sim;
    QString error;
    QVERIFY2(sim.Start(QHostAddress(QStringLiteral("127.0.0.2")), port, &error), qPrintable(error));
    QStringList log;
    connect(&sim, &SimulatorServer::Logged, [&log](const QString &line) { log.append(line); });
    m_dlg->Link().setDevicePort(port);
    sim.State().setErrorCount(1, 5);
    sim.State().setErrorCount(1024, 4294967295u);
    QCOMPARE(m_dlg->E_IP_Address->text(), QStringLiteral("127.0.0.2"));

    STEP(Choose_Write_Status(2, 1));
    STEP(Click(QStringLiteral("Btn_Write_Status")));
    QTRY_VERIFY_WITH_TIMEOUT(sim.State().pollDisabled(3), Wait_Ms);
    QVERIFY(!sim.State().pollDisabled(1));

    STEP(Click(QStringLiteral("Btn_Read_Status")));
    QTRY_COMPARE_WITH_TIMEOUT(ReadStatus(2), QStringLiteral("Disable"), Wait_Ms);
    QCOMPARE(ReadStatus(0), QStringLiteral("Enable"));
    QCOMPARE(ReadStatus(1023), QStringLiteral("Enable"));

    STEP(Open_Tab(m_dlg->TS_B2));
    STEP(Click(QStringLiteral("Btn_Read_Errors")));
    QTRY_COMPARE_WITH_TIMEOUT(ReadErrors(1023), QStringLiteral("4294967295"), Wait_Ms);
    QCOMPARE(ReadErrors(0), QStringLiteral("5"));
    QCOMPARE(ReadErrors(1), QStringLiteral("0"));

    STEP(Open_Tab(m_dlg->TS_B3B4));
    STEP(Choose(m_dlg->CB_WS_TransparentMode, 0));
    STEP(Click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    QTRY_VERIFY_WITH_TIMEOUT(sim.State().transparentMode(), Wait_Ms);
    STEP(Click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->L_Status_TransparenMode->text(), UComon::Text(852), Wait_Ms);
    STEP(Choose(m_dlg->CB_WS_TransparentMode, 1));
    STEP(Click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    QTRY_VERIFY_WITH_TIMEOUT(!sim.State().transparentMode(), Wait_Ms);
    STEP(Click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->L_Status_TransparenMode->text(), UComon::Text(851), Wait_Ms);

    STEP(Open_Tab(m_dlg->TS_B5B6));
    STEP(Type(m_dlg->E_B6_NumPoll, QStringLiteral("7")));
    STEP(Choose(m_dlg->CB_B6_EnableDisable, 1));
    STEP(Click(QStringLiteral("Btn_B6_Write")));
    QTRY_VERIFY_WITH_TIMEOUT(sim.State().pollDisabled(7), Wait_Ms);
    STEP(Type(m_dlg->E_B5_IDSlave, QStringLiteral("12")));
    STEP(Choose(m_dlg->CB_B5_EnableDisable, 1));
    STEP(Click(QStringLiteral("Btn_B5_Write")));
    QTRY_VERIFY_WITH_TIMEOUT(sim.State().slaveDisabled(12), Wait_Ms);

    QCOMPARE(m_dlg->statusLine(), QString());
    QVERIFY(log.contains(QStringLiteral("<- 127.0.0.1:%1 [2] B3 01 (transparent mode enabled)").arg(port)));
    m_dlg->hide();
    QVERIFY(!m_dlg->Link().isOpen());
}

QTEST_MAIN(TestAdvancedDialog)
#include "tst_advanced_dialog.moc"
