// The Advance Functions page against qx7240-sim --banks on loopback: what
// the page shows is what the simulator's Modbus master really did with a
// slave on a pseudo-terminal pair.

#include "TestSteps.h"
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
    void openTab(const QString &pageName);
    void click(const QString &buttonName);
    void type(const QString &editName, const QString &text);
    void choose(QComboBox *combo, int item);
    void chooseWriteStatus(int row, int item);
    QString cell(const QString &grid, int row, int column) const;
    QString readStatus(int row) const { return cell(QStringLiteral("ACG"), row, Dialog::ReadStatusColumn); }
    QString readErrors(int row) const { return cell(QStringLiteral("ACG2"), row, Dialog::ReadErrorsColumn); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_fixture;
    std::unique_ptr<SimulatorRun> m_run;
    std::unique_ptr<Dialog> m_dialog;
};

void TestBankSimulatorDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<TestContext>(m_dir->filePath(QStringLiteral("program")));
    const Project project = m_fixture->session.projectNamed(QStringLiteral("line3"));
    QVERIFY(QDir().mkpath(project.folder()));
    m_run = std::make_unique<SimulatorRun>(project.folder());
    QString error;
    QVERIFY2(m_run->prepare(&error), qPrintable(error));
    m_fixture->openProject(project.folder());
    QVERIFY2(m_run->start(QStringLiteral("00 00 ca fe 12 34"), &error), qPrintable(error));

    m_dialog = std::make_unique<Dialog>(m_fixture->context());
    m_dialog->setLocalPort(0);
}

void TestBankSimulatorDialog::cleanup()
{
    m_dialog.reset();
    m_run.reset();
    m_fixture.reset();
    m_dir.reset();
}

void TestBankSimulatorDialog::openTab(const QString &pageName)
{
    auto *tabs = widget<QTabWidget>(QStringLiteral("PageControl1"));
    QWidget *target = widget<QWidget>(pageName);
    QVERIFY2(tabs && target, qPrintable(pageName));
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(target)).center());
    QCOMPARE(tabs->currentWidget(), target);
}

void TestBankSimulatorDialog::click(const QString &buttonName)
{
    auto *button = widget<FlatButton>(buttonName);
    QVERIFY2(button, qPrintable(buttonName));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestBankSimulatorDialog::type(const QString &editName, const QString &text)
{
    auto *edit = widget<QLineEdit>(editName);
    QVERIFY2(edit, qPrintable(editName));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

void TestBankSimulatorDialog::choose(QComboBox *combo, int item)
{
    QVERIFY(combo);
    combo->setFocus();
    for (int i = 0; i < 4 && combo->currentIndex() != item; ++i)
        QTest::keyClick(combo, combo->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), item);
}

// Click the cell, F2, arrow keys, Enter: as a user picks from the drop-down.
void TestBankSimulatorDialog::chooseWriteStatus(int row, int item)
{
    auto *grid = widget<QTableView>(QStringLiteral("ACG"));
    const QModelIndex target = grid->model()->index(row, Dialog::WriteStatusColumn);
    grid->scrollTo(target);
    if (grid->currentIndex() != target)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(editor);
    STEP(choose(editor, item));
    const QString chosen = editor->currentText();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("ACG"), row, Dialog::WriteStatusColumn), chosen, WaitMs);
}

QString TestBankSimulatorDialog::cell(const QString &grid, int row, int column) const
{
    return widget<QTableView>(grid)->model()->index(row, column).data().toString();
}

void TestBankSimulatorDialog::pageShowsWhatTheMasterDid()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    STEP(type(QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.1:%1").arg(m_run->port())));
    QVERIFY(cell(QStringLiteral("ACG"), 2, Dialog::StatusDescriptionColumn)
                .startsWith(QStringLiteral("Read; Slave ID = %1;").arg(SimulatorRun::AbsentSlave)));

    // Error counts: the absent slave's poll 3 counts its time-outs, the
    // others none. Asked again until the third time-out has happened.
    STEP(openTab(QStringLiteral("TS_B2")));
    bool counted = false;
    for (int attempt = 0; attempt < 100 && !counted; ++attempt) {
        STEP(click(QStringLiteral("Btn_Read_Errors")));
        QTRY_VERIFY_WITH_TIMEOUT(!readErrors(0).isEmpty(), WaitMs);
        counted = QTest::qWaitFor([&] { return readErrors(2).toInt() >= 3; }, 100);
    }
    QVERIFY2(counted, qPrintable(readErrors(2)));
    QCOMPARE(readErrors(0), QStringLiteral("0"));
    QCOMPARE(readErrors(1), QStringLiteral("0"));
    QCOMPARE(readErrors(3), QStringLiteral("0"));
    QCOMPARE(readErrors(1023), QStringLiteral("0"));

    // Poll 2 switched off from the Write Status column and read back.
    STEP(openTab(QStringLiteral("TS_B0B1")));
    STEP(chooseWriteStatus(1, 1));
    STEP(click(QStringLiteral("Btn_Write_Status")));
    STEP(click(QStringLiteral("Btn_Read_Status")));
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(1), QStringLiteral("Disable"), WaitMs);
    QCOMPARE(readStatus(0), QStringLiteral("Enable"));
    QCOMPARE(readStatus(2), QStringLiteral("Enable"));
    QCOMPARE(readStatus(3), QStringLiteral("Enable"));
    // The master stopped reading the coils: after two more rounds of
    // input-register reads, none follows.
    const int rounds = m_run->answered(4);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= rounds + 2, WaitMs);
    const int coilReads = m_run->answered(1);
    const int later = m_run->answered(4);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(4) >= later + 5, WaitMs);
    QCOMPARE(m_run->answered(1), coilReads);

    // B6 switches it on again; the page reads it back.
    STEP(openTab(QStringLiteral("TS_B5B6")));
    STEP(type(QStringLiteral("E_B6_NumPoll"), QStringLiteral("2")));
    STEP(choose(widget<QComboBox>(QStringLiteral("CB_B6_EnableDisable")), 0));
    STEP(click(QStringLiteral("Btn_B6_Write")));
    QTRY_VERIFY_WITH_TIMEOUT(m_run->answered(1) > coilReads, WaitMs);
    STEP(openTab(QStringLiteral("TS_B0B1")));
    STEP(click(QStringLiteral("Btn_Read_Status")));
    QTRY_COMPARE_WITH_TIMEOUT(readStatus(1), QStringLiteral("Enable"), WaitMs);

    // The transparent mode as set from the page.
    STEP(openTab(QStringLiteral("TS_B3B4")));
    STEP(choose(widget<QComboBox>(QStringLiteral("CB_WS_TransparentMode")), 0));
    STEP(click(QStringLiteral("Btn_Write_Status_Transparent_Mode")));
    STEP(click(QStringLiteral("Btn_Read_Status_Transparent_Mode")));
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(QStringLiteral("L_Status_TransparenMode"))->text(),
                              m_fixture->session.text(AdvancedTexts::TransparentEnabled), WaitMs);
}

QTEST_MAIN(TestBankSimulatorDialog)
#include "tst_bank_simulator_dialog.moc"
