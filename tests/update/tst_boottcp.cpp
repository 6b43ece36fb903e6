/*
 * Tests of the Update Device dialog through its two stages: a ping check over the four address
 * boxes, then the update options that write a job file and start the updater. Each test begins in
 * init(), which clears the UComon state, points the program folder at a fresh temporary folder,
 * sets the last address to loopback and shows a new dialog. cleanup() then requires that every
 * message box was taken by its test. pingWithScript() hands the dialog a ScriptedEcho and the
 * shared FakeClock before Ping is clicked, so time-outs cost no real time. A shell script written
 * as Ethernet_Update.exe appends to ran.log and copies the job it finds, which updaterRuns() and
 * the job checks read back.
 */
#include "FakePing.h"

#include "foundation/ProgramRunner.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the Update Device dialog as a user would. Pings go to a scripted
// echo client, or to 127.0.0.1 with the real one; the address boxes always
// hold a loopback address before a ping.
class TestBootTCP : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsInPlace_data();
    void controlsInPlace();
    void firstStageTexts();
    void lastAddressFillsBoxes_data();
    void lastAddressFillsBoxes();
    void dotMovesToNextBox();
    void pingLoopbackWithSystemClient();
    void pingOutcome_data();
    void pingOutcome();
    void nextWithoutSuccessfulCheckRefused();
    void nextGoesOnAndStoresTheAddress();
    void reopeningShowsFirstStageAndKeepsBoxes();
    void executeRunsUpdaterOnce();
    void updaterThatCannotStartIsReported_data();
    void updaterThatCannotStartIsReported();
    void unwritableJobFileStopsTheUpdate();

private:
    void typeAddress(const QString &address);
    void click(QWidget *button);
    void pingWithScript(const QList<int> &script);
    void goToSecondStage();
    void writeFakeUpdater(bool runBit = true);
    QString jobFile() const;
    QByteArray expectedAllBoxesJob() const;
    int updaterRuns() const;

    // Made fresh for every test, so the updater, job file and ran.log of one test never reach the
    // next.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<UpdateDeviceDialog> m_dialog;
    // Lives for the whole run, so nowMs() keeps growing from test to test; pingOutcome measures
    // from its own start.
    FakeClock m_clock;
    // Replaced by each pingWithScript() call and handed to the dialog as a raw pointer.
    std::unique_ptr<ScriptedEcho> m_echo;
};

void TestBootTCP::initTestCase()
{
    // Message boxes are kept as records that tests read with takeRecords() rather than shown.
    MessageService::setTestMode(true);
    UComon::setStartProgramLimit(std::chrono::seconds(10));
}

void TestBootTCP::init()
{
    // Clears what an earlier test left in the shared UComon state before this test sets its own
    // paths and address.
    UComon::resetState();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The updater and its job file are looked for in this folder, which is where jobFile() and
    // writeFakeUpdater() place them.
    UComon::setProgramFolder(m_folder->path());
    UComon::pathProject = UComon::projectFolder(QStringLiteral("Line 1"));
    LanguageText::loadDefaultTexts();
    UComon::codeSw = QStringLiteral("QX7240");
    UComon::lastIpAddress = QStringLiteral("127.0.0.1");
    m_dialog = std::make_unique<UpdateDeviceDialog>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Drops any box raised while the dialog opened, so each test counts only the boxes its own
    // steps raise.
    MessageService::takeRecords();
}

void TestBootTCP::cleanup()
{
    // The dialog goes first because it still holds the echo client and clock it was given.
    m_dialog.reset();
    m_echo.reset();
    m_folder.reset();
    // Runs after each test body, so a box that a test left untaken fails the test here.
    QCOMPARE(MessageService::takeRecords().size(), 0);  // every box was read by its test
}

// Types into the box that has the focus, starting in E_IP1, as the user
// does with the "." key moving on.
void TestBootTCP::typeAddress(const QString &address)
{
    // Focus and a full selection make the first key replace E_IP1's text; each key then goes to
    // whichever box holds the focus, so a '.' moves the typing on to the next box.
    m_dialog->activateWindow();
    m_dialog->E_IP1->setFocus(Qt::MouseFocusReason);
    m_dialog->E_IP1->selectAll();
    for (const QChar c : address) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
}

void TestBootTCP::click(QWidget *button)
{
    // A click on a hidden control would be lost with no sign; checking visibility first makes a
    // wrong stage fail at this step.
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestBootTCP::pingWithScript(const QList<int> &script)
{
    // A new client for each check, so its hosts() lists only this check's requests.
    m_echo = std::make_unique<ScriptedEcho>(m_clock, script);
    m_dialog->setPingServices(m_echo.get(), &m_clock);
    click(m_dialog->Btn_Ping);
}

void TestBootTCP::goToSecondStage()
{
    // 1032 bytes on every echo means every echo is answered, which passes the check and lets Next
    // move on.
    pingWithScript({1032});
    click(m_dialog->Btn_Next);
    QVERIFY(m_dialog->inSecondStage());
}

// The stand-in updater: notes that it ran and keeps the job it found
// beside itself.
void TestBootTCP::writeFakeUpdater(bool runBit)
{
    // Named as the dialog expects the updater and written in the program folder set in init().
    QFile script(m_folder->filePath(QStringLiteral("Ethernet_Update.exe")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "here=$(dirname \"$0\")\n"
                 "echo ran >> \"$here/ran.log\"\n"
                 "cp \"$here/Ethernet_Update.xml\" \"$here/job_seen.xml\"\n");
    script.close();
    // Without the run bit the file exists but cannot be started, the case
    // updaterThatCannotStartIsReported needs.
    if (runBit)
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

QString TestBootTCP::jobFile() const
{
    return m_folder->filePath(QStringLiteral("Ethernet_Update.xml"));
}

QByteArray TestBootTCP::expectedAllBoxesJob() const
{
    // QX_TEST_SOURCE_DIR must name the tests' source folder; without the file the text returned
    // can never equal a written job, so the comparison fails instead of passing.
    QFile file(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/update/data/job_all.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing job_all.xml");
    QString text = QString::fromUtf8(file.readAll()).trimmed();
    // Whitespace between tags is removed so the indented reference matches the job as written, '>'
    // newline and spaces '<' becoming '><'; the placeholders then take this run's master and
    // project paths.
    text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    text.replace(QStringLiteral("@MASTER@"), UComon::pathMaster);
    text.replace(QStringLiteral("@PROJECT@"), UComon::pathProject);
    return text.toUtf8();
}

int TestBootTCP::updaterRuns() const
{
    QFile log(m_folder->filePath(QStringLiteral("ran.log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    // The script appends one line per run, so the count of newlines is the count of runs; a
    // missing log means zero runs.
    return log.readAll().count('\n');
}

void TestBootTCP::controlsInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secondStage");
    QTest::addColumn<QRect>("place");  // width/height 0: as the text needs

    // Positions are relative to each control's parent: the Btn_ controls other than Btn_Ping sit
    // in P_Buttons at y 193, so Btn_Cancel at y 6 is at 199 in the dialog.
    QTest::newRow("L_IP_Address") << "L_IP_Address" << false << QRect(16, 75, 0, 0);
    QTest::newRow("E_IP1") << "E_IP1" << false << QRect(35, 97, 41, 21);
    QTest::newRow("E_IP2") << "E_IP2" << false << QRect(91, 97, 41, 21);
    QTest::newRow("E_IP3") << "E_IP3" << false << QRect(147, 97, 41, 21);
    QTest::newRow("E_IP4") << "E_IP4" << false << QRect(203, 97, 41, 21);
    QTest::newRow("Label2") << "Label2" << false << QRect(83, 105, 0, 0);
    QTest::newRow("Label3") << "Label3" << false << QRect(139, 105, 0, 0);
    QTest::newRow("Label4") << "Label4" << false << QRect(195, 105, 0, 0);
    QTest::newRow("L_Ping") << "L_Ping" << false << QRect(16, 136, 0, 0);
    QTest::newRow("Btn_Ping") << "Btn_Ping" << false << QRect(35, 155, 110, 28);
    QTest::newRow("LPing") << "LPing" << false << QRect(151, 163, 0, 0);
    QTest::newRow("Btn_Cancel") << "Btn_Cancel" << false << QRect(16, 6, 110, 28);
    QTest::newRow("Btn_Next") << "Btn_Next" << false << QRect(134, 6, 110, 28);
    QTest::newRow("L_Options") << "L_Options" << true << QRect(16, 75, 0, 0);
    QTest::newRow("CB_Firmware") << "CB_Firmware" << true << QRect(36, 96, 0, 0);
    QTest::newRow("CB_Read_Firm") << "CB_Read_Firm" << true << QRect(56, 119, 0, 0);
    QTest::newRow("CB_Conf") << "CB_Conf" << true << QRect(36, 142, 0, 0);
    QTest::newRow("CB_Read_Conf") << "CB_Read_Conf" << true << QRect(56, 165, 0, 0);
    QTest::newRow("Btn_Update") << "Btn_Update" << true << QRect(16, 6, 228, 28);
}

void TestBootTCP::controlsInPlace()
{
    QFETCH(QString, name);
    QFETCH(bool, secondStage);
    QFETCH(QRect, place);

    // A fixed dialog with a 40-pixel button strip along its bottom edge: 193 + 40 = 233.
    QCOMPARE(m_dialog->size(), QSize(350, 233));
    QCOMPARE(m_dialog->P_Buttons->geometry(), QRect(0, 193, 350, 40));
    if (secondStage)
        goToSecondStage();
    auto *w = m_dialog->findChild<QWidget *>(name);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->pos(), place.topLeft());
    if (place.width() > 0)
        QCOMPARE(w->size(), place.size());
    // The name prefix decides the parent: every Btn_ control except Btn_Ping must be inside
    // P_Buttons, and no other control may be.
    const bool inButtonPanel = w->parentWidget() == m_dialog->P_Buttons;
    QCOMPARE(inButtonPanel, name.startsWith(QLatin1String("Btn_")) && name != QLatin1String("Btn_Ping"));
    // Nothing of the other stage shows.
    const QList<QWidget *> otherStage = secondStage
        ? QList<QWidget *>{m_dialog->E_IP1, m_dialog->Btn_Ping, m_dialog->LPing, m_dialog->Btn_Next}
        : QList<QWidget *>{m_dialog->L_Options, m_dialog->CB_Firmware, m_dialog->Btn_Update};
    // Each stage hides the other's controls; these lists sample the other stage rather than naming
    // all of it.
    for (QWidget *o : otherStage)
        QVERIFY2(!o->isVisible(), qPrintable(o->objectName()));
}

void TestBootTCP::firstStageTexts()
{
    // These texts come from the defaults loaded in init(), and L_SW_Code shows the codeSw set
    // there.
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Update Firmware from Etherner (UDP)"));
    QCOMPARE(m_dialog->L_SW_Code->text(), QStringLiteral("QX7240"));
    QCOMPARE(m_dialog->L_SW_Desc->text(), QStringLiteral("Update Firmware from Etherner (UDP)"));
    QCOMPARE(m_dialog->L_IP_Address->text(), QStringLiteral("Insert the IP Address of QD7240"));
    QCOMPARE(m_dialog->L_Ping->text(), QStringLiteral("Check the Connection the device"));
    QCOMPARE(m_dialog->Btn_Ping->text(), QStringLiteral("Ping"));
    QCOMPARE(m_dialog->Btn_Next->text(), QStringLiteral("Next"));
    QCOMPARE(m_dialog->CB_Read_Conf->text(), QStringLiteral("Read Project when finish"));
    QCOMPARE(m_dialog->Btn_Update->text(), QStringLiteral("Execute update firmware"));
    QVERIFY(m_dialog->LPing->text().isEmpty());
    // All four options start ticked in a new dialog.
    for (QCheckBox *box : {m_dialog->CB_Firmware, m_dialog->CB_Read_Firm, m_dialog->CB_Conf,
                           m_dialog->CB_Read_Conf})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
}

void TestBootTCP::lastAddressFillsBoxes_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("boxes");

    // A stored address is spread over the boxes with blanks trimmed; a text with five parts, or an
    // empty one, leaves the boxes as the first show filled them from 127.0.0.1.
    QTest::newRow("device default") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
    QTest::newRow("blanks removed") << " 10 . 1 .2 . 3 " << QStringList{"10", "1", "2", "3"};
    QTest::newRow("refused: boxes keep their texts") << "10.0.0.1.5" << QStringList{"127", "0", "0", "1"};
    QTest::newRow("empty: boxes keep their texts") << "" << QStringList{"127", "0", "0", "1"};
}

void TestBootTCP::lastAddressFillsBoxes()
{
    QFETCH(QString, last);
    QFETCH(QStringList, boxes);

    // Hiding and showing again makes the dialog read lastIpAddress anew.
    m_dialog->hide();
    UComon::lastIpAddress = last;
    m_dialog->show();
    const QStringList shown{m_dialog->E_IP1->text(), m_dialog->E_IP2->text(), m_dialog->E_IP3->text(),
                            m_dialog->E_IP4->text()};
    QCOMPARE(shown, boxes);
}

void TestBootTCP::dotMovesToNextBox()
{
    typeAddress(QStringLiteral("127.0.0.2"));
    QCOMPARE(m_dialog->E_IP1->text(), QStringLiteral("127"));
    QCOMPARE(m_dialog->E_IP2->text(), QStringLiteral("0"));
    QCOMPARE(m_dialog->E_IP3->text(), QStringLiteral("0"));
    QCOMPARE(m_dialog->E_IP4->text(), QStringLiteral("2"));
    // After the last digit the focus stays in E_IP4.
    QCOMPARE(QApplication::focusWidget(), m_dialog->E_IP4);
    // The last box has no filter: the dot goes in.
    QTest::keyClick(m_dialog->E_IP4, '.');
    QCOMPARE(m_dialog->E_IP4->text(), QStringLiteral("2."));
}

void TestBootTCP::pingLoopbackWithSystemClient()
{
    // One real loopback echo first: where no ICMP socket can be opened the test is skipped, and
    // any other error fails it.
    try {
        SystemIcmpEcho().Echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(400));
    } catch (const IcmpEchoError &e) {
        if (e.kind() == IcmpEchoError::Kind::NoSocket)
            QSKIP(e.what());
        throw;
    }
    typeAddress(QStringLiteral("127.0.0.1"));
    click(m_dialog->Btn_Ping);
    QCOMPARE(m_dialog->LPing->text(), QStringLiteral("Device Found!"));
    QCOMPARE(m_dialog->LPing->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // startPing is the flag that Next checks; ping_ is 1 after a device is found, as in the
    // pingOutcome rows.
    QVERIFY(m_dialog->startPing);
    QCOMPARE(m_dialog->ping_, 1);

    // A host text the client cannot use; nothing is sent.
    m_dialog->E_IP4->setText(QStringLiteral("1x"));
    click(m_dialog->Btn_Ping);
    QCOMPARE(m_dialog->LPing->text(), QStringLiteral("Error!!! Check the Ip Address"));
    QVERIFY(!m_dialog->startPing);
}

void TestBootTCP::pingOutcome_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("lastReply");  // ping_

    // An entry of 1032 answers every echo; a script of {1032, 0} or {0} ends in no replies, which
    // fail with ping_ 2; NoHost raises the host error before any wait and leaves ping_ 0.
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("answers every echo") << QList<int>{1032} << "Device Found!" << green << true << 1;
    QTest::newRow("answers once then stops") << QList<int>{1032, 0} << "Device Not Found!" << red << false << 2;
    QTest::newRow("replies without data") << QList<int>{0} << "Device Not Found!" << red << false << 2;
    QTest::newRow("unusable host") << QList<int>{ScriptedEcho::NoHost} << "Error!!! Check the Ip Address" << red
                                   << false << 0;
}

void TestBootTCP::pingOutcome()
{
    QFETCH(QList<int>, script);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, found);
    QFETCH(int, lastReply);

    // The clock carries over from earlier tests, so the elapsed time is measured from this point.
    const qint64 start = m_clock.nowMs();
    pingWithScript(script);
    QCOMPARE(m_dialog->LPing->text(), text);
    QCOMPARE(m_dialog->LPing->palette().color(QPalette::WindowText), color);
    QCOMPARE(m_dialog->startPing, found);
    QCOMPARE(m_dialog->ping_, lastReply);
    QVERIFY(m_echo->hosts.size() >= 1);
    QCOMPARE(m_echo->hosts.first(), QStringLiteral("127.0.0.1"));
    // More than 10000 virtual ms shows that the dialog kept trying for its full window before
    // reporting failure.
    if (!found && lastReply == 2)
        QVERIFY(m_clock.nowMs() - start > 10000);  // the whole window was used
    // After a failed check, Next must be refused with exactly one box and the dialog left in the
    // first stage.
    if (!found) {
        click(m_dialog->Btn_Next);
        const QList<MessageService::Record> boxes = MessageService::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("Device not found in network"));
        QVERIFY(!m_dialog->inSecondStage());
    }
}

void TestBootTCP::nextWithoutSuccessfulCheckRefused()
{
    // No Ping was clicked, so the check has not passed since init().
    click(m_dialog->Btn_Next);
    const QList<MessageService::Record> boxes = MessageService::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    QCOMPARE(boxes.first().buttons, MessageService::Buttons::Ok);
    QCOMPARE(boxes.first().text, QStringLiteral("Device not found in network"));
    QVERIFY(!m_dialog->inSecondStage());
    QVERIFY(m_dialog->Btn_Ping->isVisible());
}

void TestBootTCP::nextGoesOnAndStoresTheAddress()
{
    pingWithScript({1032});
    // A change after the check needs no new check; the changed address is kept.
    m_dialog->E_IP4->setText(QStringLiteral("9"));
    click(m_dialog->Btn_Next);
    QVERIFY(m_dialog->inSecondStage());
    // Stored from the boxes as they stand when Next is clicked: 127.0.0 from init() and the
    // changed 9.
    QCOMPARE(UComon::lastIpAddress, QStringLiteral("127.0.0.9"));
    for (QWidget *w : {static_cast<QWidget *>(m_dialog->L_Options), static_cast<QWidget *>(m_dialog->CB_Read_Conf),
                       static_cast<QWidget *>(m_dialog->Btn_Update)})
        QVERIFY(w->isVisible());
}

void TestBootTCP::reopeningShowsFirstStageAndKeepsBoxes()
{
    goToSecondStage();
    // A point near the left edge rather than the centre, so the click lands on the box at any text
    // width.
    QTest::mouseClick(m_dialog->CB_Read_Firm, Qt::LeftButton, {}, QPoint(6, m_dialog->CB_Read_Firm->height() / 2));
    QVERIFY(!m_dialog->CB_Read_Firm->isChecked());
    // Reopening returns to the first stage and clears the ping text and flag, but the ticks stay
    // as the user left them.
    m_dialog->hide();
    m_dialog->show();
    QVERIFY(!m_dialog->inSecondStage());
    QVERIFY(m_dialog->LPing->text().isEmpty());
    QVERIFY(!m_dialog->startPing);
    QVERIFY(!m_dialog->CB_Read_Firm->isChecked());
    QVERIFY(m_dialog->CB_Firmware->isChecked());
}

void TestBootTCP::executeRunsUpdaterOnce()
{
    // The updater must exist before Update is clicked.
    writeFakeUpdater();
    goToSecondStage();
    click(m_dialog->Btn_Update);
    QCOMPARE(MessageService::takeRecords().size(), 0);
    QCOMPARE(updaterRuns(), 1);
    QFile job(jobFile());
    QVERIFY(job.open(QIODevice::ReadOnly));
    const QByteArray written = job.readAll();
    // With all four options ticked the job must equal job_all.xml with this run's paths filled in.
    QCOMPARE(written, expectedAllBoxesJob());
    QFile seen(m_folder->filePath(QStringLiteral("job_seen.xml")));
    QVERIFY(seen.open(QIODevice::ReadOnly));
    QCOMPARE(seen.readAll(), written);  // the updater found its job beside itself
    QVERIFY(m_dialog->inSecondStage());

    // Nothing chosen: an empty list of operations, and the updater still runs.
    QTest::mouseClick(m_dialog->CB_Firmware, Qt::LeftButton, {}, QPoint(6, m_dialog->CB_Firmware->height() / 2));
    QTest::mouseClick(m_dialog->CB_Conf, Qt::LeftButton, {}, QPoint(6, m_dialog->CB_Conf->height() / 2));
    // With both top options unticked a second click still writes a job and runs the updater again,
    // which makes the count 2.
    click(m_dialog->Btn_Update);
    QCOMPARE(updaterRuns(), 2);
    QFile again(jobFile());
    QVERIFY(again.open(QIODevice::ReadOnly));
    // Only the ending is checked: an empty Operations element closing the job.
    QVERIFY(again.readAll().endsWith("<Operations/></Ethernet_Update>"));
    QVERIFY(m_dialog->inSecondStage());
}

void TestBootTCP::updaterThatCannotStartIsReported_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << false;
    QTest::newRow("without its run bit") << true;
}

void TestBootTCP::updaterThatCannotStartIsReported()
{
    QFETCH(bool, present);
    // Row "missing" writes nothing; row "without its run bit" writes the script but leaves it
    // unstartable. Both must give one error box naming the updater's path.
    if (present)
        writeFakeUpdater(false);
    goToSecondStage();
    click(m_dialog->Btn_Update);
    const QList<MessageService::Record> boxes = MessageService::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    QVERIFY2(boxes.first().text.contains(m_folder->filePath(QStringLiteral("Ethernet_Update.exe"))),
             qPrintable(boxes.first().text));
    // The job is written before the start fails, so the file exists though ran.log stays absent.
    QVERIFY(QFile::exists(jobFile()));
    QCOMPARE(updaterRuns(), 0);
    QVERIFY(m_dialog->inSecondStage());
}

void TestBootTCP::unwritableJobFileStopsTheUpdate()
{
    writeFakeUpdater();
    // A folder where the job file belongs cannot be replaced by a file.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ethernet_Update.xml")));
    // The folder is made before Update so that writing the job file fails at that path.
    goToSecondStage();
    click(m_dialog->Btn_Update);
    const QList<MessageService::Record> boxes = MessageService::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    // The error box names the job path, the updater is never started and the dialog stays in the
    // second stage.
    QVERIFY2(boxes.first().text.contains(jobFile()), qPrintable(boxes.first().text));
    QCOMPARE(updaterRuns(), 0);
    QVERIFY(m_dialog->inSecondStage());
}

QTEST_MAIN(TestBootTCP)
#include "tst_boottcp.moc"
