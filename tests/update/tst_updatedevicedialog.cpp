/*
 * Runs Qt Test cases against the two-stage update dialog. In the first stage the user types and
 * pings an address; in the second the user picks options, reads a summary and executes the update.
 * A temporary folder holds the test context, an open project with compiled banks, and the firmware
 * images. It also holds the shell script that stands in for the updater and the job file the
 * dialog writes for it. Each test gets a fresh dialog, shown by init and destroyed by cleanup.
 * Pings mostly go through a scripted echo client that shares a fake clock. Message boxes are
 * captured by the context's message service, and cleanup fails any test that leaves one unread.
 */
#include "FakePing.h"
#include "TestContext.h"

#include "comm/ParGenFile.h"
#include "access/AccessFile.h"
#include "image/BankCompiler.h"
#include "platform/SystemIcmpEcho.h"
#include "update/PingCheck.h"
#include "update/UpdateLog.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "update/ui/UpdateLogDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the Update Device dialog as a user would. Pings go to a scripted
// echo client, or to 127.0.0.1 with the real one; the address boxes always
// hold a loopback address before a ping.
class TestUpdateDeviceDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Called after every test. The dialog was handed a raw pointer to the echo client, so the
    // dialog is destroyed first. The message records are taken before the context that owns them
    // goes. The comparison comes last because a failing QCOMPARE returns at once, and by then
    // everything is already freed.
    void cleanup();

    // Qt Test pairs each name_data slot with the slot of the same name and runs the latter once
    // per row added there.
    void controlsInPlace_data();
    void controlsInPlace();
    void firstStageTexts();
    void languageFileTexts();
    void lastAddressFillsBoxes_data();
    void lastAddressFillsBoxes();
    void dotMovesToNextBox();
    void pingLoopbackWithSystemClient();
    void pingOutcome_data();
    void pingOutcome();
    void computerThatCannotPingIsReported();
    void nextWithoutSuccessfulCheckRefused();
    void nextGoesOnAndStoresTheAddress();
    void reopeningShowsFirstStageAndKeepsBoxes();
    void executeRunsUpdaterOnce();
    void updaterThatCannotStartIsReported_data();
    void updaterThatCannotStartIsReported();
    void unwritableJobFileStopsTheUpdate();
    void summaryBeforeExecute();
    void missingFirmwareIsNamedAndExecuteAsks();
    void projectAddressOfferedWithOneClick();
    void updaterResultInWords_data();
    void updaterResultInWords();
    void updaterOutlivingTheWait();
    void logRowWrittenAndShown();

private:
    // Looks a child up by object name and type. A missing one aborts the whole run through qFatal
    // instead of failing a single test, so callers never receive null.
    template<class T = QWidget>
    T *control(const char *name) const;
    // Index 0 to 3 picks E_IP1 to E_IP4; any other index reads past the name table.
    QLineEdit *octet(int index) const;
    QStringList octetTexts() const;
    // Second stage means Btn_Update is not hidden and Btn_Next is. isHidden reports explicit
    // hiding, so the answer does not depend on whether the dialog itself is shown.
    bool inSecondStage() const;
    // Reads the dialog's own members directly rather than going through its label text.
    bool deviceFound() const { return m_dialog->m_deviceFound; }
    PingCheck::Reply lastReply() const { return m_dialog->m_lastReply; }

    void typeAddress(const QString &address);
    void click(QWidget *button);
    void click(const char *name) { click(control(name)); }
    void pingWithScript(const QList<int> &script);
    void goToSecondStage();
    void untick(const char *name);
    void writeFakeUpdater(bool runBit = true);
    void writeUpdater(const QByteArray &body);
    void prepareProject(const QString &profinetAddress);
    void putFirmware(const QStringList &names);
    void waitForUpdater();
    QString text(const char *name) const;
    QList<UpdateLogEntry> logRows() const;
    QString jobFile() const;
    QByteArray expectedAllBoxesJob() const;
    int updaterRuns() const;

    // Also the folder where the dialog looks for Ethernet_Update.exe and writes
    // Ethernet_Update.xml, as the expected paths in the tests show.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestContext> m_test;
    std::unique_ptr<UpdateDeviceDialog> m_dialog;
    // A member of the test object, so its time carries on from test to test; pingOutcome therefore
    // measures elapsed time from its own start value.
    FakeClock m_clock;
    // Replaced on every scripted ping and kept alive until the next one or cleanup, because the
    // dialog holds only its raw pointer.
    std::unique_ptr<ScriptedEcho> m_echo;
};

void TestUpdateDeviceDialog::init()
{
    // The folder must be valid before the context is built in it; QVERIFY returns early otherwise.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_test = std::make_unique<TestContext>(m_folder->path());
    // Ten seconds is the updater wait that every test keeps unless it shortens it itself, as
    // updaterOutlivingTheWait does.
    m_test->session.programRunner().setLimit(std::chrono::seconds(10));
    m_test->openProject(m_test->session.workspace().projectFolder(QStringLiteral("Line 1")));
    m_test->session.settings().ipAddress = QStringLiteral("127.0.0.1");
    // What the main window leaves before it shows the dialog: the compiled
    // banks; and the firmware images the updater is to load.
    prepareProject(QString());
    putFirmware({QStringLiteral("Sim7240.sim"), QStringLiteral("Sim7240_K64.sim")});
    m_dialog = std::make_unique<UpdateDeviceDialog>(m_test->context());
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_test->messages.takeRecords();
}

void TestUpdateDeviceDialog::cleanup()
{
    m_dialog.reset();
    m_echo.reset();
    const qsizetype unread = m_test ? m_test->messages.takeRecords().size() : 0;
    m_test.reset();
    m_folder.reset();
    QCOMPARE(unread, 0);  // every box was read by its test
}

template<class T>
T *TestUpdateDeviceDialog::control(const char *name) const
{
    // Template argument T narrows the search, so a control of the wrong type counts as missing.
    T *found = m_dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the dialog has no control %s", name);
    return found;
}

QLineEdit *TestUpdateDeviceDialog::octet(int index) const
{
    static const char *const names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    return control<QLineEdit>(names[index]);
}

QStringList TestUpdateDeviceDialog::octetTexts() const
{
    return {octet(0)->text(), octet(1)->text(), octet(2)->text(), octet(3)->text()};
}

bool TestUpdateDeviceDialog::inSecondStage() const
{
    return !control("Btn_Update")->isHidden() && control("Btn_Next")->isHidden();
}

// Types into the box that has the focus, starting in E_IP1, as the user
// does with the "." key moving on.
void TestUpdateDeviceDialog::typeAddress(const QString &address)
{
    // The window must be active for the focus and the key clicks below to reach its boxes.
    m_dialog->activateWindow();
    octet(0)->setFocus(Qt::MouseFocusReason);
    octet(0)->selectAll();
    for (const QChar c : address) {
        // Each character goes to whichever widget holds the focus at that moment, so a '.' that
        // moves the focus sends the following digits to the next box.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
}

void TestUpdateDeviceDialog::click(QWidget *button)
{
    // Fails the test if the button is not visible, so a test cannot pass by clicking a control of
    // the hidden stage.
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestUpdateDeviceDialog::pingWithScript(const QList<int> &script)
{
    // A fresh script each time, on the shared clock; as pingOutcome's rows show, {1032} makes the
    // check succeed and a 0 entry gives a reply without data.
    m_echo = std::make_unique<ScriptedEcho>(m_clock, script);
    // The services must be installed before the click, because the click starts the check at once.
    m_dialog->setPingServices(m_echo.get(), &m_clock);
    click("Btn_Ping");
}

void TestUpdateDeviceDialog::goToSecondStage()
{
    // The succeeding script from pingOutcome's first row, so Next is accepted and the second stage
    // appears.
    pingWithScript({1032});
    click("Btn_Next");
    QVERIFY(inSecondStage());
}

// Clicks the box itself, not its caption.
void TestUpdateDeviceDialog::untick(const char *name)
{
    auto *box = control<QCheckBox>(name);
    // x = 6 lands on the indicator at the box's left edge. The check after the click makes calling
    // this on an already unticked box fail.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(!box->isChecked());
}

// The stand-in updater: notes that it ran and keeps the job it found
// beside itself.
void TestUpdateDeviceDialog::writeFakeUpdater(bool runBit)
{
    QFile script(m_folder->filePath(QStringLiteral("Ethernet_Update.exe")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each run appends one line to ran.log, which updaterRuns counts, and copies the job file it
    // finds beside itself to job_seen.xml.
    script.write("#!/bin/sh\n"
                 "here=$(dirname \"$0\")\n"
                 "echo ran >> \"$here/ran.log\"\n"
                 "cp \"$here/Ethernet_Update.xml\" \"$here/job_seen.xml\"\n");
    script.close();
    // With runBit false the file exists but has no execute permission, which
    // updaterThatCannotStartIsReported uses to make the start fail.
    if (runBit)
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

void TestUpdateDeviceDialog::writeUpdater(const QByteArray &body)
{
    QFile script(m_folder->filePath(QStringLiteral("Ethernet_Update.exe")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Any shell body is accepted. The file is overwritten on each call, so logRowWrittenAndShown
    // can change the updater's exit code between runs.
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

// The project's files and its compiled banks: two enabled read requests, a
// disabled one and one write request; profinetAddress empty: no ParGen.xml.
void TestUpdateDeviceDialog::prepareProject(const QString &profinetAddress)
{
    // A copy of the open project; its paths tell where the parameter file, access file and banks
    // go.
    const Project project = *m_test->session.project();
    QVERIFY(QDir().mkpath(project.binFolder()));
    QString error;
    if (!profinetAddress.isEmpty()) {
        ParGenSet set = ParGenSet::defaults();
        // The address must have at least four dot-separated parts, since parts[0] to parts[3] are
        // read without a check.
        const QStringList parts = profinetAddress.split(QLatin1Char('.'));
        const ParGenPar pars[] = {ParGenPar::PROFINET_IP1, ParGenPar::PROFINET_IP2, ParGenPar::PROFINET_IP3,
                                  ParGenPar::PROFINET_IP4};
        for (int i = 0; i < 4; ++i)
            set[pars[i]] = parts[i];
        QVERIFY2(writeParGenFile(project.parameterFile(), set, &error), qPrintable(error));
    }
    // Every row is the same apart from its type and enable flag: slave 1, two points, a 1000 poll
    // time and all options "N".
    const auto row = [](const char *type, const char *enable) {
        AccessRow r = blankAccessRow();
        r.enable = QLatin1String(enable);
        r.slaveId = QStringLiteral("1");
        r.type = QLatin1String(type);
        for (QString *field : {&r.address, &r.position, &r.bit, &r.maxError})
            *field = QStringLiteral("0");
        r.nPoint = QStringLiteral("2");
        r.pollTime = QStringLiteral("1000");
        for (QString *field : {&r.onChange, &r.swap, &r.swapWord, &r.forceF16})
            *field = QStringLiteral("N");
        return r;
    };
    AccessTable table;
    // Two read rows are enabled ("Y") and one is not; summaryBeforeExecute expects "2 read, 1
    // write", so the disabled row is not counted.
    table.read = {row("Holding Register", "Y"), row("Coil Status", "N"), row("Input Register", "Y")};
    table.write = {row("Holding Register", "Y")};
    QVERIFY2(saveAccessFile(project.accessFile(), table, &error), qPrintable(error));
    // The banks are compiled from the files just saved and written to the bin folder. The summary
    // later lists bank.bin at 2144 bytes, which equals bank1.bin's 2048 plus bank2.bin's 96.
    const std::optional<BankImage> image = compileBanks(project, &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY2(writeBanks(*image, project.binFolder(), &error), qPrintable(error));
}

// Exactly these images in MASTER.
void TestUpdateDeviceDialog::putFirmware(const QStringList &names)
{
    const QString master = m_test->session.workspace().masterFolder();
    // Images left by init are removed first, so after putFirmware({"Sim7240.sim"}) the second
    // image really is missing.
    QDir(master).removeRecursively();
    QVERIFY(QDir().mkpath(master));
    for (const QString &name : names) {
        QFile image(master + QLatin1Char('/') + name);
        QVERIFY(image.open(QIODevice::WriteOnly));
        // Only the presence of each file matters to these tests, not its content.
        image.write("image");
    }
}

// The window keeps working while the updater runs: wait for its result.
void TestUpdateDeviceDialog::waitForUpdater()
{
    // Polls for up to 30 s while processing events. It returns when the dialog stops waiting,
    // which in updaterOutlivingTheWait happens before the process ends.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->updaterBusy(), 30000);
}

QString TestUpdateDeviceDialog::text(const char *name) const
{
    return control<QLabel>(name)->text();
}

QList<UpdateLogEntry> TestUpdateDeviceDialog::logRows() const
{
    // Only the parsed rows are kept; the result's other fields are dropped.
    return readUpdateLog(updateLogFile(m_test->session.project()->folder())).value;
}

QString TestUpdateDeviceDialog::jobFile() const
{
    return m_folder->filePath(QStringLiteral("Ethernet_Update.xml"));
}

QByteArray TestUpdateDeviceDialog::expectedAllBoxesJob() const
{
    // QX_TEST_SOURCE_DIR must point at the test sources. If the file cannot be opened, the
    // returned marker text makes the comparison fail with a readable value.
    QFile file(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/update/data/job_all.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing job_all.xml");
    QString text = QString::fromUtf8(file.readAll()).trimmed();
    // Whitespace between tags is removed because the compared job is written with none, and the
    // comparison is byte for byte.
    text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // The placeholders become this run's temporary paths, which change every time.
    text.replace(QStringLiteral("@MASTER@"), m_test->session.workspace().masterFolder());
    text.replace(QStringLiteral("@PROJECT@"), m_test->session.project()->folder());
    return text.toUtf8();
}

int TestUpdateDeviceDialog::updaterRuns() const
{
    QFile log(m_folder->filePath(QStringLiteral("ran.log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    // One newline per run, as the fake updater appends a line ending in one. A missing ran.log
    // means no run, so the count is 0.
    return int(log.readAll().count('\n'));
}

void TestUpdateDeviceDialog::controlsInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secondStage");
    QTest::addColumn<QRect>("place");  // width/height 0: as the text needs

    // Rows with width 0 check only the position. The Btn_ rows at y = 6 are relative to the
    // P_Buttons panel. Btn_Update's width of 228 covers x from 16 to 244, the same span as
    // Btn_Cancel's left edge to Btn_Next's right edge (134 + 110 = 244).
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

void TestUpdateDeviceDialog::controlsInPlace()
{
    QFETCH(QString, name);
    QFETCH(bool, secondStage);
    QFETCH(QRect, place);

    QCOMPARE(m_dialog->objectName(), QStringLiteral("TFBootTCP"));
    QCOMPARE(m_dialog->size(), QSize(350, 233));
    QWidget *buttonPanel = control("P_Buttons");
    // The panel's bottom edge meets the dialog's: 193 + 40 = 233.
    QCOMPARE(buttonPanel->geometry(), QRect(0, 193, 350, 40));
    if (secondStage)
        goToSecondStage();
    // findChild is used instead of control so that a missing name fails only this row rather than
    // the whole run.
    auto *w = m_dialog->findChild<QWidget *>(name);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->pos(), place.topLeft());
    if (place.width() > 0)
        QCOMPARE(w->size(), place.size());
    const bool inButtonPanel = w->parentWidget() == buttonPanel;
    // Every button but Btn_Ping must sit directly in the button panel, and no other control may.
    QCOMPARE(inButtonPanel, name.startsWith(QLatin1String("Btn_")) && name != QLatin1String("Btn_Ping"));
    // Nothing of the other stage shows.
    const QList<const char *> otherStage = secondStage
        ? QList<const char *>{"E_IP1", "Btn_Ping", "LPing", "Btn_Next"}
        : QList<const char *>{"L_Options", "CB_Firmware", "Btn_Update"};
    for (const char *other : otherStage)
        QVERIFY2(!control(other)->isVisible(), other);
}

void TestUpdateDeviceDialog::firstStageTexts()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Update Firmware from Etherner (UDP)"));
    QCOMPARE(control<QLabel>("L_SW_Code")->text(), QStringLiteral("QX7240"));
    QCOMPARE(control<QLabel>("L_SW_Desc")->text(), QStringLiteral("Update Firmware from Etherner (UDP)"));
    QCOMPARE(control<QLabel>("L_IP_Address")->text(), QStringLiteral("Insert the IP Address of QD7240"));
    QCOMPARE(control<QLabel>("L_Ping")->text(), QStringLiteral("Check the Connection the device"));
    QCOMPARE(control<QAbstractButton>("Btn_Ping")->text(), QStringLiteral("Ping"));
    QCOMPARE(control<QAbstractButton>("Btn_Next")->text(), QStringLiteral("Next"));
    QCOMPARE(control<QCheckBox>("CB_Read_Conf")->text(), QStringLiteral("Read Project when finish"));
    QCOMPARE(control<QAbstractButton>("Btn_Update")->text(), QStringLiteral("Execute update firmware"));
    // No check has been made yet, so the result label starts empty.
    QVERIFY(control<QLabel>("LPing")->text().isEmpty());
    // All four option boxes start ticked, which gives the full job that expectedAllBoxesJob
    // describes.
    for (const char *name : {"CB_Firmware", "CB_Read_Firm", "CB_Conf", "CB_Read_Conf"})
        QVERIFY2(control<QCheckBox>(name)->isChecked(), name);
}

// A language file reaches every text, the messages of this configurator's
// own rows included; retranslate() applies it to the open window.
void TestUpdateDeviceDialog::languageFileTexts()
{
    QVERIFY(QDir().mkpath(m_test->session.workspace().languageFolder()));
    QFile language(m_test->session.workspace().languageFolder() + QStringLiteral("/Italiano.lng"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    // Each line maps a text key to its translation; STR1983 keeps the %1 that receives the program
    // path.
    language.write("STR70 = Aggiorna Dispositivo\n"
                   "STR71 = Indirizzo IP del modello\n"
                   "STR73 = Verifica\n"
                   "STR81 = Esegui aggiornamento\n"
                   "STR1983 = Errore! Il programma \"%1\" non parte.\n");
    language.close();
    m_test->session.settings().language = QStringLiteral("Italiano");
    // The language is loaded into the session first; retranslate then pushes it into the window
    // that is already open.
    m_test->session.loadLanguage();
    m_dialog->retranslate();

    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Aggiorna Dispositivo"));
    QCOMPARE(control<QLabel>("L_SW_Desc")->text(), QStringLiteral("Aggiorna Dispositivo"));
    QCOMPARE(control<QAbstractButton>("Btn_Ping")->text(), QStringLiteral("Verifica"));
    QCOMPARE(control<QAbstractButton>("Btn_Update")->text(), QStringLiteral("Esegui aggiornamento"));
    // A key missing from the file keeps its built-in text.
    QCOMPARE(control<QAbstractButton>("Btn_Next")->text(), QStringLiteral("Next"));  // row not in the file

    m_dialog->hide();
    m_dialog->show();  // the address caption is set at each showing
    // The translated caption is joined to the fixed model name with no space between them.
    QCOMPARE(control<QLabel>("L_IP_Address")->text(), QStringLiteral("Indirizzo IP del modelloQD7240"));

    // No updater script was written, so Execute raises the cannot-start box in its translated form
    // with the path as %1.
    goToSecondStage();  // no updater in the program folder
    click("Btn_Update");
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    const QString program = m_folder->filePath(QStringLiteral("Ethernet_Update.exe"));
    // The translated text is checked, not only that a box was raised.
    QCOMPARE(boxes.first().text, QStringLiteral("Errore! Il programma \"%1\" non parte.").arg(program));
}

void TestUpdateDeviceDialog::lastAddressFillsBoxes_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("device default") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
    // Blanks around and inside the parts are dropped before the address is split.
    QTest::newRow("blanks removed") << " 10 . 1 .2 . 3 " << QStringList{"10", "1", "2", "3"};
    QTest::newRow("refused: boxes keep their texts") << "10.0.0.1.5" << QStringList{"127", "0", "0", "1"};
    QTest::newRow("empty: boxes keep their texts") << "" << QStringList{"127", "0", "0", "1"};
}

void TestUpdateDeviceDialog::lastAddressFillsBoxes()
{
    QFETCH(QString, last);
    QFETCH(QStringList, boxes);

    // The boxes are filled from the setting when the dialog is shown, so it is hidden, given a new
    // setting, then shown again.
    m_dialog->hide();
    m_test->session.settings().ipAddress = last;
    m_dialog->show();
    QCOMPARE(octetTexts(), boxes);
}

void TestUpdateDeviceDialog::dotMovesToNextBox()
{
    typeAddress(QStringLiteral("127.0.0.2"));
    QCOMPARE(octetTexts(), (QStringList{"127", "0", "0", "2"}));
    QCOMPARE(QApplication::focusWidget(), octet(3));
    // The last box has nowhere to move to: the dot is swallowed there too.
    QTest::keyClick(octet(3), '.');
    QCOMPARE(octet(3)->text(), QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), octet(3));
}

void TestUpdateDeviceDialog::pingLoopbackWithSystemClient()
{
    // The system client is probed first. Only a machine that cannot open an ICMP socket skips the
    // test; any other error is rethrown and fails it.
    try {
        SystemIcmpEcho().echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(400));
    } catch (const IcmpEchoError &e) {
        if (e.kind() == IcmpEchoError::Kind::NoSocket)
            QSKIP(e.what());
        throw;
    }
    typeAddress(QStringLiteral("127.0.0.1"));
    click("Btn_Ping");
    auto *result = control<QLabel>("LPing");
    QCOMPARE(result->text(), QStringLiteral("Device Found!"));
    // Success is shown in green, (0, 128, 0).
    QCOMPARE(result->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QVERIFY(deviceFound());
    QCOMPARE(lastReply(), PingCheck::Reply::WithData);

    // A host text the client cannot use; nothing is sent.
    octet(3)->setText(QStringLiteral("1x"));
    click("Btn_Ping");
    QCOMPARE(result->text(), QStringLiteral("Error!!! Check the Ip Address"));
    QVERIFY(!deviceFound());
}

void TestUpdateDeviceDialog::pingOutcome_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("found");
    QTest::addColumn<PingCheck::Reply>("reply");

    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    using Reply = PingCheck::Reply;
    // The row names say what each script stands for. Any failure shows red, (255, 0, 0), and
    // leaves the device not found.
    QTest::newRow("answers every echo") << QList<int>{1032} << "Device Found!" << green << true << Reply::WithData;
    // One good answer followed by a reply without data still fails, so the check needs more than a
    // single success.
    QTest::newRow("answers once then stops") << QList<int>{1032, 0} << "Device Not Found!" << red << false
                                             << Reply::WithoutData;
    QTest::newRow("replies without data") << QList<int>{0} << "Device Not Found!" << red << false
                                          << Reply::WithoutData;
    // An unusable host ends the check before any reply, so the reply stays None.
    QTest::newRow("unusable host") << QList<int>{ScriptedEcho::NoHost} << "Error!!! Check the Ip Address" << red
                                   << false << Reply::None;
}

void TestUpdateDeviceDialog::pingOutcome()
{
    QFETCH(QList<int>, script);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, found);
    QFETCH(PingCheck::Reply, reply);

    // The clock is read before the ping because it carries on across tests.
    const qint64 start = m_clock.nowMs();
    pingWithScript(script);
    auto *result = control<QLabel>("LPing");
    QCOMPARE(result->text(), text);
    QCOMPARE(result->palette().color(QPalette::WindowText), color);
    QCOMPARE(deviceFound(), found);
    QCOMPARE(lastReply(), reply);
    QVERIFY(m_echo->hosts().size() >= 1);
    QCOMPARE(m_echo->hosts().first(), QStringLiteral("127.0.0.1"));
    if (!found && reply == PingCheck::Reply::WithoutData)
        QVERIFY(m_clock.nowMs() - start > 10000);  // the whole window was used
    // After any failed check, Next is refused with a box and the dialog stays in the first stage.
    if (!found) {
        click("Btn_Next");
        const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("Device not found in network"));
        QVERIFY(!inSecondStage());
    }
}

void TestUpdateDeviceDialog::computerThatCannotPingIsReported()
{
    // The script makes the client unable to open a socket, a case separate from an unusable host.
    pingWithScript({ScriptedEcho::NoSocket});
    auto *result = control<QLabel>("LPing");
    QCOMPARE(result->text(), QStringLiteral("Error! This computer cannot send a ping"));
    QCOMPARE(result->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!deviceFound());
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    QVERIFY2(boxes.first().text.startsWith(QLatin1String("Error! This computer cannot send a ping: no ICMP "
                                                         "socket may be opened")),
             qPrintable(boxes.first().text));
    // The box must name the kernel setting that governs unprivileged ICMP sockets, so the user
    // knows what to change.
    QVERIFY(boxes.first().text.contains(QLatin1String("net.ipv4.ping_group_range")));
}

void TestUpdateDeviceDialog::nextWithoutSuccessfulCheckRefused()
{
    // No check has been made in this fresh dialog, so Next alone must be refused.
    click("Btn_Next");
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    // The refusal offers only an OK button; no answer has to be queued for it.
    QCOMPARE(boxes.first().buttons, MessageService::Buttons::Ok);
    QCOMPARE(boxes.first().text, QStringLiteral("Device not found in network"));
    QVERIFY(!inSecondStage());
    QVERIFY(control("Btn_Ping")->isVisible());
}

void TestUpdateDeviceDialog::nextGoesOnAndStoresTheAddress()
{
    pingWithScript({1032});
    // A change after the check needs no new check; the changed address is kept.
    octet(3)->setText(QStringLiteral("9"));
    click("Btn_Next");
    QVERIFY(inSecondStage());
    // The setting stores the boxes as they stand at Next, not the address that was pinged.
    QCOMPARE(m_test->session.settings().ipAddress, QStringLiteral("127.0.0.9"));
    for (const char *name : {"L_Options", "CB_Read_Conf", "Btn_Update"})
        QVERIFY2(control(name)->isVisible(), name);
}

void TestUpdateDeviceDialog::reopeningShowsFirstStageAndKeepsBoxes()
{
    goToSecondStage();
    // An unticked box must survive hiding and showing, while the stage, the result label and the
    // found flag are reset.
    untick("CB_Read_Firm");
    m_dialog->hide();
    m_dialog->show();
    QVERIFY(!inSecondStage());
    QVERIFY(control<QLabel>("LPing")->text().isEmpty());
    QVERIFY(!deviceFound());
    QVERIFY(!control<QCheckBox>("CB_Read_Firm")->isChecked());
    QVERIFY(control<QCheckBox>("CB_Firmware")->isChecked());
}

void TestUpdateDeviceDialog::executeRunsUpdaterOnce()
{
    writeFakeUpdater();
    goToSecondStage();
    click("Btn_Update");
    waitForUpdater();
    // The fake updater exits normally, so a successful Execute raises no box at all.
    QCOMPARE(m_test->messages.takeRecords().size(), 0);
    QCOMPARE(updaterRuns(), 1);
    QFile job(jobFile());
    QVERIFY(job.open(QIODevice::ReadOnly));
    const QByteArray written = job.readAll();
    // Compared byte for byte against the data file, with the temporary paths filled in.
    QCOMPARE(written, expectedAllBoxesJob());
    QFile seen(m_folder->filePath(QStringLiteral("job_seen.xml")));
    QVERIFY(seen.open(QIODevice::ReadOnly));
    // The updater reads the very file the dialog wrote, since it finds it beside itself.
    QCOMPARE(seen.readAll(), written);  // the updater found its job beside itself
    QVERIFY(inSecondStage());

    // Nothing chosen: an empty list of operations, and the updater still runs.
    untick("CB_Firmware");
    untick("CB_Conf");
    click("Btn_Update");
    waitForUpdater();
    QCOMPARE(updaterRuns(), 2);
    QFile again(jobFile());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll().endsWith("<Operations/></Ethernet_Update>"));
    QVERIFY(inSecondStage());
}

void TestUpdateDeviceDialog::updaterThatCannotStartIsReported_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << false;
    QTest::newRow("without its run bit") << true;
}

void TestUpdateDeviceDialog::updaterThatCannotStartIsReported()
{
    QFETCH(bool, present);
    // The missing case writes no script at all; the other writes one without execute permission.
    if (present)
        writeFakeUpdater(false);
    goToSecondStage();
    click("Btn_Update");
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    const QString program = m_folder->filePath(QStringLiteral("Ethernet_Update.exe"));
    QCOMPARE(boxes.first().text,
             QStringLiteral("Error! The updater \"%1\" cannot be started; no update was done.").arg(program));
    // The job file exists although the start failed, so the job is written before the start is
    // tried.
    QVERIFY(QFile::exists(jobFile()));
    QCOMPARE(updaterRuns(), 0);
    QVERIFY(inSecondStage());
}

void TestUpdateDeviceDialog::unwritableJobFileStopsTheUpdate()
{
    writeFakeUpdater();
    // A folder where the job file belongs cannot be replaced by a file.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ethernet_Update.xml")));
    goToSecondStage();
    click("Btn_Update");
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Error);
    const QString prefix = QStringLiteral("Error! The file \"%1\" cannot be written: ").arg(jobFile());
    QVERIFY2(boxes.first().text.startsWith(prefix), qPrintable(boxes.first().text));
    // The text must go on past the prefix, because the system's reason for the failure is appended
    // to it.
    QVERIFY2(boxes.first().text.size() > prefix.size(), "the system's reason follows");
    // A job that cannot be written stops the update before the updater is started.
    QCOMPARE(updaterRuns(), 0);
    QVERIFY(inSecondStage());
}

void TestUpdateDeviceDialog::summaryBeforeExecute()
{
    // This project address equals the typed one, so no note or button may appear; the access file
    // and banks are rewritten as well.
    prepareProject(QStringLiteral("127.0.0.1"));
    goToSecondStage();
    QVERIFY(control("P_Summary")->isVisible());
    QCOMPARE(text("L_SummaryProject"), QStringLiteral("Line 1"));
    QCOMPARE(text("L_SummaryAddress"), QStringLiteral("127.0.0.1"));
    QVERIFY(!control("L_SummaryAddressNote")->isVisible());  // the project's own address was typed
    QVERIFY(!control("Btn_UseProjectAddress")->isVisible());
    QCOMPARE(text("L_SummaryFirmware"), QStringLiteral("Sim7240.sim\nSim7240_K64.sim"));
    QCOMPARE(text("L_SummaryRequests"), QStringLiteral("2 read, 1 write"));
    // Each bank is listed with its size; 2144 = 2048 + 96.
    QCOMPARE(text("L_SummaryBanks"), QStringLiteral("bank.bin 2144 bytes\nbank1.bin 2048 bytes\nbank2.bin 96 bytes"));

    // The summary follows the boxes.
    untick("CB_Firmware");
    QCOMPARE(text("L_SummaryFirmware"), QStringLiteral("not chosen"));
    untick("CB_Conf");
    QCOMPARE(text("L_SummaryBanks"), QStringLiteral("not chosen"));
}

void TestUpdateDeviceDialog::missingFirmwareIsNamedAndExecuteAsks()
{
    writeFakeUpdater();
    // MASTER now holds only the first image, so Sim7240_K64.sim is missing.
    putFirmware({QStringLiteral("Sim7240.sim")});
    goToSecondStage();
    auto *firmware = control<QLabel>("L_SummaryFirmware");
    QCOMPARE(firmware->text(), QStringLiteral("Sim7240.sim\nSim7240_K64.sim is missing"));
    // A missing image turns the firmware line dark red, (192, 0, 0).
    QCOMPARE(firmware->palette().color(QPalette::WindowText), QColor(192, 0, 0));

    // No: nothing is written, run or recorded.
    const QString master = m_test->session.workspace().masterFolder();
    const QString question = QStringLiteral("These firmware files are not in %1: Sim7240_K64.sim. "
                                            "Execute the update anyway?").arg(master);
    // The answer must be queued before the click, since the confirmation is answered from the
    // queue while the click is handled.
    m_test->messages.queueAnswer(MessageService::Answer::No);
    click("Btn_Update");
    QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, MessageService::Icon::Confirmation);
    QCOMPARE(boxes.first().text, question);
    QVERIFY(!m_dialog->updaterBusy());
    // Answering No leaves no job file, no run and no log row.
    QVERIFY(!QFile::exists(jobFile()));
    QCOMPARE(updaterRuns(), 0);
    QVERIFY(logRows().isEmpty());

    // Yes: the update goes on, and the log says what was missing.
    m_test->messages.queueAnswer(MessageService::Answer::Yes);
    click("Btn_Update");
    waitForUpdater();
    boxes = m_test->messages.takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, question);
    QCOMPARE(updaterRuns(), 1);
    QCOMPARE(logRows().size(), 1);
    // "read back" follows the firmware list here because CB_Read_Firm is ticked; in
    // logRowWrittenAndShown it is unticked and "read back" moves to the project.
    QVERIFY2(logRows().first().loaded.startsWith(
                 QLatin1String("firmware: Sim7240.sim, Sim7240_K64.sim (missing), read back; project: ")),
             qPrintable(logRows().first().loaded));

    // Without firmware chosen nothing is asked.
    untick("CB_Firmware");
    click("Btn_Update");
    waitForUpdater();
    QCOMPARE(m_test->messages.takeRecords().size(), 0);
    QCOMPARE(updaterRuns(), 2);
}

void TestUpdateDeviceDialog::projectAddressOfferedWithOneClick()
{
    prepareProject(QStringLiteral("127.0.0.2"));
    goToSecondStage();  // at 127.0.0.1, the address remembered
    QCOMPARE(text("L_SummaryAddress"), QStringLiteral("127.0.0.1"));
    QVERIFY(control("L_SummaryAddressNote")->isVisible());
    QCOMPARE(text("L_SummaryAddressNote"), QStringLiteral("The project's own PROFINET address is 127.0.0.2"));

    // The click copies the project address into the boxes and returns to the first stage with the
    // found flag and result cleared.
    click("Btn_UseProjectAddress");
    // The new address must answer before anything is loaded to it.
    QVERIFY(!inSecondStage());
    QCOMPARE(octetTexts(), (QStringList{"127", "0", "0", "2"}));
    QVERIFY(control<QLabel>("LPing")->text().isEmpty());
    click("Btn_Next");
    QCOMPARE(m_test->messages.takeRecords().size(), 1);  // "Device not found in network"
    QVERIFY(!inSecondStage());
    pingWithScript({1032});
    click("Btn_Next");
    QVERIFY(inSecondStage());
    // The new address is stored only once its check succeeds and Next is accepted.
    QCOMPARE(m_test->session.settings().ipAddress, QStringLiteral("127.0.0.2"));
    QVERIFY(!control("L_SummaryAddressNote")->isVisible());
}

void TestUpdateDeviceDialog::updaterResultInWords_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");

    QTest::newRow("exit 0") << QByteArray("exit 0") << "Updater: finished" << "finished";
    QTest::newRow("exit 3") << QByteArray("exit 3") << "Updater: failed with exit code 3" << "failed with exit code 3";
    // The shell kills itself, so the process ends on a signal rather than with an exit code.
    QTest::newRow("killed") << QByteArray("kill -KILL $$") << "Updater: ended abnormally" << "ended abnormally";
}

void TestUpdateDeviceDialog::updaterResultInWords()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(QString, logged);

    writeUpdater(body);
    goToSecondStage();
    click("Btn_Update");
    waitForUpdater();
    QCOMPARE(text("L_UpdaterStatus"), shown);
    // After the end the progress bar is hidden and Execute is enabled again.
    QVERIFY(!control("PB_Updater")->isVisible());
    QVERIFY(control("Btn_Update")->isEnabled());
    QCOMPARE(logRows().size(), 1);
    QCOMPARE(logRows().first().result, logged);
}

void TestUpdateDeviceDialog::updaterOutlivingTheWait()
{
    // The runner gives up waiting after 0.3 s, which is the figure that appears in the status text
    // below.
    m_test->session.programRunner().setLimit(std::chrono::milliseconds(300));
    // Runs until the test opens the gate (at most about 20 s), then succeeds.
    writeUpdater("i=0; while [ ! -e gate ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done; exit 0");
    goToSecondStage();
    click("Btn_Update");

    // While it is waited for, the window says so and keeps its place.
    QVERIFY(m_dialog->updaterBusy());
    QVERIFY(control("PB_Updater")->isVisible());
    QVERIFY(!control("Btn_Update")->isEnabled());
    QVERIFY(!control("CB_Firmware")->isEnabled());
    QVERIFY2(text("L_UpdaterStatus").startsWith(QLatin1String("The updater is running: ")),
             qPrintable(text("L_UpdaterStatus")));
    // A close request while the updater is waited for must leave the dialog open.
    m_dialog->close();  // the close box
    QVERIFY(m_dialog->isVisible());

    // Returns once the 0.3 s wait gives up, while the script is still looping.
    waitForUpdater();
    QCOMPARE(text("L_UpdaterStatus"), QStringLiteral("Updater: still running after 0.3 s: its result is unknown"));
    QVERIFY(control("Btn_Update")->isEnabled());
    QCOMPARE(logRows().size(), 1);
    QCOMPARE(logRows().first().result, QStringLiteral("still running after 0.3 s: its result is unknown"));

    // Its later end is collected and recorded.
    QFile gate(m_folder->filePath(QStringLiteral("gate")));
    QVERIFY(gate.open(QIODevice::WriteOnly));
    gate.close();
    // The process's later end adds a second row; it can take up to one 0.1 s round of the loop
    // after the gate appears.
    QTRY_COMPARE_WITH_TIMEOUT(logRows().size(), 2, 30000);
    QCOMPARE(logRows().last().result, QStringLiteral("ended after the wait: finished"));
    QCOMPARE(text("L_UpdaterStatus"), QStringLiteral("Updater, ended after the wait: finished"));
}

void TestUpdateDeviceDialog::logRowWrittenAndShown()
{
    writeUpdater("exit 3");
    goToSecondStage();
    untick("CB_Read_Firm");
    // Timestamps are allowed one second on either side, since the ISO time has whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    click("Btn_Update");
    waitForUpdater();

    const QString path = updateLogFile(m_test->session.project()->folder());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first line of the file is the column header.
    QVERIFY(file.readLine().startsWith("Time,Device address,Project,Loaded,Result"));
    const QList<UpdateLogEntry> rows = logRows();
    QCOMPARE(rows.size(), 1);
    const UpdateLogEntry &row = rows.first();
    const QDateTime time = QDateTime::fromString(row.time, Qt::ISODate);
    QVERIFY2(time.isValid() && time >= before && time <= QDateTime::currentDateTime().addSecs(1),
             qPrintable(row.time));
    QCOMPARE(row.deviceAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(row.project, QStringLiteral("Line 1"));
    // "read back" sits after the project because only CB_Read_Conf is still ticked.
    QCOMPARE(row.loaded, QStringLiteral("firmware: Sim7240.sim, Sim7240_K64.sim; project: bank.bin 2144 bytes, "
                                        "bank1.bin 2048 bytes, bank2.bin 96 bytes, read back"));
    QCOMPARE(row.result, QStringLiteral("failed with exit code 3"));

    // A second Execute adds its row; the viewer shows the newest first.
    writeUpdater("exit 0");
    click("Btn_Update");
    waitForUpdater();
    click("Btn_Log");
    // The viewer is looked up as a child of the dialog, without a name.
    auto *viewer = m_dialog->findChild<UpdateLogDialog *>();
    QVERIFY(viewer);
    // Polled, because the viewer may appear only after events are processed.
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Update Log"));
    auto *table = viewer->findChild<QTableWidget *>(QStringLiteral("TW_UpdateLog"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Result"));
    // The newest row comes first: row 0 is the second run's "finished" and row 1 the first run's
    // failure.
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("finished"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("failed with exit code 3"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("127.0.0.1"));
    QTest::mouseClick(viewer->findChild<QAbstractButton *>(QStringLiteral("Btn_Close")), Qt::LeftButton);
    QVERIFY(!viewer->isVisible());
}

// Creates the application object and runs every private slot as a test; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUpdateDeviceDialog)
#include "tst_updatedevicedialog.moc"
