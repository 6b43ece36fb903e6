// The Advance Functions page against qx7240-sim --banks on loopback: what
// the page shows is what the simulator's Modbus master really did with a
// slave on a pseudo-terminal pair.

#include "TestSteps.h"
#include "advanced/AdvancedPageUser.h"
#include "SimulatorRun.h"
#include "TestContext.h"

#include "advanced/AdvancedTexts.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Dialog = AdvancedFunctionsDialog;

namespace {

// Bound for each wait on the page or the simulator, in milliseconds.
constexpr int WaitMs = 15000;

}  // namespace

class TestBankSimulatorDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageShowsWhatTheMasterDid();

private:
    template <class T>
    T *widget(const QString &name) const { return m_dialog->findChild<T *>(name); }
    // Rows count polls from 0, so row 2 of either table is the absent slave's poll 3.
    QString readStatus(int row) const { return m_user.cell(QStringLiteral("ACG"), row, Dialog::ReadStatusColumn); }
    QString readErrors(int row) const { return m_user.cell(QStringLiteral("ACG2"), row, Dialog::ReadErrorsColumn); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_fixture;
    std::unique_ptr<SimulatorRun> m_run;
    std::unique_ptr<Dialog> m_dialog;
    AdvancedPageUser m_user;
};

void TestBankSimulatorDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<TestContext>(m_dir->filePath(QStringLiteral("program")));
    const Project project = m_fixture->session.projectNamed(QStringLiteral("line3"));
    QVERIFY(QDir().mkpath(project.folder()));
    // The run uses the folder of the session's project, so the page and the simulator share one
    // compiled project.
    m_run = std::make_unique<SimulatorRun>(project.folder());
    QString error;
    QVERIFY2(m_run->prepare(&error), qPrintable(error));
    // Opened after prepare, so the project's files already exist when the context reads them.
    m_fixture->openProject(project.folder());
    QVERIFY2(m_run->start(QStringLiteral("00 00 ca fe 12 34"), &error), qPrintable(error));

    m_dialog = std::make_unique<Dialog>(m_fixture->context());
    m_user.setPage(m_dialog.get());
    m_dialog->setLocalPort(0);
}

void TestBankSimulatorDialog::cleanup()
{
    // The dialog, built on the fixture's context, goes first; the simulator is killed before the
    // fixture and folder are removed.
    m_dialog.reset();
    m_run.reset();
    m_fixture.reset();
    m_dir.reset();
}







void TestBankSimulatorDialog::pageShowsWhatTheMasterDid()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Points the page at the port the simulator printed.
    STEP(m_user.type(QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.1:%1").arg(m_run->port())));
    // Row 2 describing slave 9 shows the page loaded the prepared project.
    QVERIFY(m_user.cell(QStringLiteral("ACG"), 2, Dialog::StatusDescriptionColumn)
                .startsWith(QStringLiteral("Read; Slave ID = %1;").arg(SimulatorRun::AbsentSlave)));

    // Error counts: the absent slave's poll 3 counts its time-outs, the
    // others none. Asked again until the third time-out has happened.
    STEP(m_user.openTab(QStringLiteral("TS_B2")));
    bool counted = false;
    // Each attempt reads the counters, waits for row 0 to fill, then gives row 2 100 ms to reach
    // 3; at most 100 attempts.
    for (int attempt = 0; attempt < 100 && !counted; ++attempt) {
        STEP(m_user.click(QStringLiteral("Btn_Read_Errors")));
        QTRY_VERIFY_WITH_TIMEOUT(!readErrors(0).isEmpty(), WaitMs);
        counted = QTest::qWaitFor([&] { return readErrors(2).toInt() >= 3; }, 100);
    }
    QVERIFY2(counted, qPrintable(readErrors(2)));
    QCOMPARE(readErrors(0), QStringLiteral("0"));
    QCOMPARE(readErrors(1), QStringLiteral("0"));
    QCOMPARE(readErrors(3), QStringLiteral("0"));
    // Row 1023, the last counter, belongs to no poll and stays zero.
    QCOMPARE(readErrors(1023), QStringLiteral("0"));

    // Poll 2 switched off from the Write Status column and read back.
    STEP(m_user.openTab(QStringLiteral("TS_B0B1")));
    // Row 1 is poll 2, the coil read.
    STEP(m_user.chooseWriteStatus(1, 1));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(1), QStringLiteral("Disable"), WaitMs);
    QCOMPARE(readStatus(0), QStringLiteral("Enable"));
    QCOMPARE(readStatus(2), QStringLiteral("Enable"));
    QCOMPARE(readStatus(3), QStringLiteral("Enable"));
    // The master stopped reading the coils: after two more rounds of
    // input-register reads, none follows.
    const int rounds = m_run->answered(4);
    // Two more input-register reads let a coil read already under way finish before the count is
    // taken.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= rounds + 2, WaitMs);
    const int coilReads = m_run->answered(1);
    const int later = m_run->answered(4);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= later + 5, WaitMs);
    // Five more input-register reads without a new coil read show the master honoured the page's
    // write.
    QCOMPARE(m_run->answered(1), coilReads);

    // B6 switches it on again; the page reads it back.
    STEP(m_user.openTab(QStringLiteral("TS_B5B6")));
    STEP(m_user.type(QStringLiteral("E_B6_NumPoll"), QStringLiteral("2")));
    STEP(m_user.choose(widget<QComboBox>(QStringLiteral("CB_B6_EnableDisable")), 0));
    STEP(m_user.click(QStringLiteral("Btn_B6_Write")));
    // A coil read after the snapshot shows poll 2 is being sent again.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(1) > coilReads, WaitMs);
    STEP(m_user.openTab(QStringLiteral("TS_B0B1")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status")));
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(1), QStringLiteral("Enable"), WaitMs);

    // The transparent mode as set from the page.
    STEP(m_user.openTab(QStringLiteral("TS_B3B4")));
    // Choice 0 is written and read back; the label must then show the session's text for an
    // enabled transparent mode.
    STEP(m_user.choose(widget<QComboBox>(QStringLiteral("CB_WS_TransparentMode")), 0));
    STEP(m_user.click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    STEP(m_user.click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(QStringLiteral("L_Status_TransparenMode"))->text(),
                              m_fixture->session.text(AdvancedTexts::TransparentEnabled), WaitMs);
}

QTEST_MAIN(TestBankSimulatorDialog)
#include "tst_bank_simulator_dialog.moc"
