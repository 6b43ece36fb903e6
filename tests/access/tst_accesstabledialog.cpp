/*
 * Drives the Modbus access-table dialog with Qt Test, acting as a user would. Each test gets a
 * fresh program folder and an empty active project from init. It shows the dialog and edits the
 * read and write grids, either through their models or with simulated clicks and keys. It then
 * checks the grids, the messages recorded by the test context's message service, and the bytes of
 * the access file on disk. Answers to questions and save-file names are queued on that service
 * before the click that needs them; a question with nothing queued counts as answered No. cleanup
 * destroys the dialog before the context it was built from.
 */
#include "AccessGridCells.h"
#include "AccessTestFiles.h"
#include "TestContext.h"
#include "access/AccessFile.h"
#include "access/ui/AccessGridModel.h"
#include "access/ui/AccessTableDialog.h"
#include "access/ui/ProcessImageDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ListDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = MessageService::Answer;
using Buttons = MessageService::Buttons;
using Icon = MessageService::Icon;

namespace {

// Takes a 1-based row, like the cell and setRow helpers used here, and a 0-based column. It
// scrolls first because visualRect of a row outside the visible area lies outside the viewport, so
// a click on row 512 would miss the cell.
void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// A request row of the file, disabled so that the checks pass it whatever
// its values.
QByteArray disabledFileRow(int slaveId, bool write = false)
{
    // Slave_ID fills %1 and also makes the mnemonic unique, for example disabledFileRow(3, true)
    // gives Slave_ID="3", Mnemonic="m3" and the extra OnChange="N" attribute of a write row. Later
    // checks read these back as "m1" and "m2".
    return QStringLiteral("<row Enable=\"N\" Slave_ID=\"%1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" "
                          "PollTime=\"10\" MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"m%1\"%2/>")
        .arg(slaveId)
        .arg(write ? QStringLiteral(" OnChange=\"N\"") : QString())
        .toUtf8();
}


}  // namespace

// One private slot per scenario. QtTest runs init before each slot and cleanup after it, so every
// test gets a new dialog and project. Each slot ending in _data supplies the rows of the slot with
// the same name.
class TstAccessTableDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutFollowsTheColumnTable();
    void showStartsFromBlankGrids();
    void showReadsTheProjectActiveAtThatShowing();
    void positionListsFollowTheAreaSizes_data();
    void positionListsFollowTheAreaSizes();
    void editorsAsAUser();
    void okRefusesTheFirstFailure();
    void okSavesAndCloses();
    void okKeepsTheDialogWhenTheFileCannotBeWritten();
    void reopeningRoundTripsTheFile();
    void malformedFileReportsAndKeepsTheRowsBeforeIt();
    void fileWithMoreThan512RowsWarns();
    void retranslateTakesTheSessionTexts();
    void insertAtRowOne();
    void deleteAtRow512AsksFirst();
    void pasteRules();
    void exportWritesTheShownGrid();
    void exportAsksBeforeOverwriting();
    void okAfterIncompleteLoadAsksAndKeepsOldFile_data();
    void okAfterIncompleteLoadAsksAndKeepsOldFile();
    void escapeAsksOnlyAfterChanges_data();
    void escapeAsksOnlyAfterChanges();
    void rowsPastTheEndAreShaded();
    void okAsksBeforeDroppingRowsWithData_data();
    void okAsksBeforeDroppingRowsWithData();
    void processImageFollowsTheGrids();

private:
    // After the wait, mouse clicks and geometry checks see a laid-out window. If a QVERIFY fails
    // in here, it returns only from this helper, not from the calling test.
    void showDialog();
    // Makes the project of that name, empty, the active one.
    void openNewProject(const QString &name);
    // Removes the recorded messages. Each check therefore sees only the messages shown since the
    // previous take.
    QList<MessageService::Record> takeRecords() { return m_test->messages.takeRecords(); }

    // The read grid is found by object name; the write grid is looked up by a helper given the
    // dialog.
    QTableView *readGrid() const { return grid("ACG_Modbus_Read"); }
    QTableView *writeGrid() const { return writeGridOf(m_dialog.get()); }
    QTableView *grid(const char *name) const;
    FlatButton *button(const char *name) const;
    QTabWidget *tabs() const;
    void click(const char *buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }

    // Lives as long as the test object, so every init reuses the same directory and must clear
    // what the previous test left there.
    QTemporaryDir m_dir;
    std::unique_ptr<TestContext> m_test;
    // Built from m_test's context, so it must be destroyed before m_test, as cleanup does.
    std::unique_ptr<AccessTableDialog> m_dialog;
    // Paths of the active project, reset by openNewProject. Tests write fixture files to them and
    // read results back.
    QString m_projectFolder;
    QString m_parameterFile;
    QString m_accessFile;
};

void TstAccessTableDialog::init()
{
    // Removing the program folder first keeps an access file or ParGen.xml saved by an earlier
    // test from reaching this one.
    const QString root = m_dir.path() + "/program";
    QDir(root).removeRecursively();
    m_test = std::make_unique<TestContext>(root);
    openNewProject("P");
    // The dialog is built once per test. Which project's files it reads is decided at each
    // showing, not here, as showReadsTheProjectActiveAtThatShowing checks.
    m_dialog = std::make_unique<AccessTableDialog>(m_test->context());
}

void TstAccessTableDialog::cleanup()
{
    // Dialog first, then the context it was built from.
    m_dialog.reset();
    m_test.reset();
}

void TstAccessTableDialog::openNewProject(const QString &name)
{
    const Project project = m_test->session.projectNamed(name);
    // The project folder is created before the project is opened, so that saving the access file
    // can succeed without further setup.
    QVERIFY(QDir().mkpath(project.folder()));
    m_test->openProject(project.folder());
    m_projectFolder = project.folder();
    m_parameterFile = project.parameterFile();
    m_accessFile = project.accessFile();
}

void TstAccessTableDialog::showDialog()
{
    m_dialog->show();
    // Making the dialog the active window lets key clicks sent to the grid, such as Escape and
    // Space, reach it.
    QApplication::setActiveWindow(m_dialog.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

QTableView *TstAccessTableDialog::grid(const char *name) const
{
    // Recursive search by object name. Q_ASSERT stops a debug build when the name is not found.
    auto *view = m_dialog->findChild<QTableView *>(QLatin1String(name));
    Q_ASSERT(view);
    return view;
}

FlatButton *TstAccessTableDialog::button(const char *name) const
{
    auto *flat = m_dialog->findChild<FlatButton *>(QLatin1String(name));
    Q_ASSERT(flat);
    return flat;
}

QTabWidget *TstAccessTableDialog::tabs() const
{
    auto *widget = m_dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    Q_ASSERT(widget);
    return widget;
}

void TstAccessTableDialog::layoutFollowsTheColumnTable()
{
    showDialog();
    // 1020 pixels wide unless the screen is narrower; tall enough for 20 rows.
    QVERIFY(m_dialog->width() == 1020
            || m_dialog->frameGeometry().width() <= m_dialog->screen()->availableGeometry().width());
    // 20 rows of 22 pixels give at least 440 pixels of viewport. On failure the message prints the
    // actual height.
    QVERIFY2(readGrid()->viewport()->height() >= 20 * 22, qPrintable(QString::number(readGrid()->viewport()->height())));
    QCOMPARE(m_dialog->windowTitle(), QString("Set Modbus Access"));
    QCOMPARE(m_dialog->findChild<QLabel *>("L_SW_Code")->text(), QString("QX7240"));
    QCOMPARE(tabs()->tabText(0), QString("Modbus Read"));
    QCOMPARE(tabs()->tabText(1), QString("Modbus Write"));
    const QList<FlatButton *> buttons = {button("Btn_OK"),       button("Btn_Cancel"),  button("Btn_DelRow"),
                                         button("Btn_InsRow"),   button("Btn_CopyRow"), button("Btn_PasteRow"),
                                         button("Btn_Export_CSV")};
    const QStringList captions = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row", "Export CSV"};
    for (int i = 0; i < buttons.size(); ++i) {
        // Buttons step 116 pixels from x = 18 with a width of 110, leaving 6-pixel gaps. Export
        // CSV, at i = 6, sits at 18 + 696 = 714.
        QCOMPARE(buttons.at(i)->geometry(), QRect(18 + 116 * i, 6, 110, 28));
        QCOMPARE(buttons.at(i)->text(), captions.at(i));
        QCOMPARE(buttons.at(i)->accessibleName(), captions.at(i));
    }
    // 830 is the next slot, 18 + 116 * 7. It is checked on its own because only its accessible
    // name is compared, not its text.
    QCOMPARE(button("Btn_Import_CSV")->geometry(), QRect(830, 6, 110, 28));
    QCOMPARE(button("Btn_Import_CSV")->accessibleName(), QString("Import CSV"));

    // One entry per grid. Each list is indexed by column, from the number column 0 to Mnemonic.
    struct Expected {
        QTableView *grid;
        QStringList titles;
        QList<int> widths;
        QList<QRgb> colours;
        QList<bool> checkBoxes;
    };
    // Background colours of the column groups, compared as QRgb so alpha and colour spec do not
    // matter.
    const QRgb win = qRgb(248, 247, 237), ora = qRgb(255, 216, 176), cya = qRgb(224, 250, 254),
               gre = qRgb(168, 255, 168), pin = qRgb(252, 214, 244), yel = qRgb(255, 255, 168),
               vio = qRgb(213, 213, 255), whi = qRgb(255, 255, 255);
    // Read has 13 columns and write 15. Both width lists add up to 1026 pixels, for example the
    // read list 40 + 50 + … + 268 = 1026.
    const Expected grids[] = {
        {readGrid(),
         {"N", "Enable", "Slave ID", "Type", "Address", "NPoint", "Poll Time", "Max Error", "Position",
          "Start Bit", "Swap", "Swap Word", "Mnemonic"},
         {40, 50, 60, 115, 60, 60, 64, 64, 61, 64, 40, 80, 268},
         {win, ora, cya, cya, cya, cya, gre, gre, pin, pin, yel, yel, whi},
         {false, true, false, false, false, false, false, false, false, false, true, true, false}},
        {writeGrid(),
         {"N", "Enable", "Slave ID", "Type", "Address", "NPoint", "Poll Time", "On Change", "Max Error",
          "Position", "Start Bit", "Swap", "Swap Word", "Force F16", "Mnemonic"},
         {40, 50, 60, 115, 60, 60, 64, 68, 64, 64, 64, 40, 80, 65, 132},
         {win, ora, cya, cya, cya, cya, gre, gre, gre, pin, pin, yel, yel, vio, whi},
         {false, true, false, false, false, false, false, true, false, false, false, true, true, true, false}},
    };
    for (const Expected &e : grids) {
        const QAbstractItemModel *model = e.grid->model();
        QCOMPARE(model->rowCount(), 512);
        QCOMPARE(model->columnCount(), e.titles.size());
        // Row 511 is the last 0-based row. All 512 rows keep the 22-pixel height.
        QCOMPARE(e.grid->rowHeight(511), 22);
        QCOMPARE(e.grid->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
        QCOMPARE(e.grid->selectionMode(), QAbstractItemView::ContiguousSelection);
        for (int c = 0; c < e.titles.size(); ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), e.titles.at(c));
            QCOMPARE(e.grid->columnWidth(c), e.widths.at(c));
            // Only row 0 is sampled because rows after the end of the list are shaded, as
            // rowsPastTheEndAreShaded shows. On a blank grid the first row is the only one in the
            // list.
            QCOMPARE(model->index(0, c).data(Qt::BackgroundRole).value<QColor>().rgb(), e.colours.at(c));
            QCOMPARE(qobject_cast<CheckBoxDelegate *>(e.grid->itemDelegateForColumn(c)) != nullptr,
                     e.checkBoxes.at(c));
        }
        // The number column shows row numbers only and cannot be edited.
        QVERIFY(!(model->index(0, 0).flags() & Qt::ItemIsEditable));
    }
}

void TstAccessTableDialog::showStartsFromBlankGrids()
{
    showDialog();
    // Leaves a filled row and the write tab current, to check that hiding and showing again
    // discards both.
    setRow(readGrid(), 5, ValidRead);
    tabs()->setCurrentIndex(1);
    m_dialog->reject();
    showDialog();
    // Each showing returns to the read tab.
    QCOMPARE(tabs()->currentWidget()->objectName(), QString("TS_Modbus_Read"));
    for (QTableView *grid : {readGrid(), writeGrid()}) {
        for (int row : {1, 5, 512}) {
            // Column 0 holds the 1-based row number.
            QCOMPARE(cell(grid, row, 0), QString::number(row));
            // rowCells leaves out the number column, hence columnCount - 1 cells. A blank row
            // holds "Y" in Enable and nothing else.
            QStringList blank(grid->model()->columnCount() - 1);
            blank[0] = "Y";
            QCOMPARE(rowCells(grid, row), blank);
        }
    }
    // The new project has no access file, and showing without one records no message.
    QVERIFY(takeRecords().isEmpty());
}

void TstAccessTableDialog::showReadsTheProjectActiveAtThatShowing()
{
    AccessTable first;
    first.read.append(sampleReadRow("1"));
    first.read[0].mnemonic = "of P";
    QString error;
    QVERIFY(saveAccessFile(m_accessFile, first, &error));
    const QString firstFile = m_accessFile;
    // Kept so the end of the test can prove that saving for project Q never touches P's file.
    const QByteArray firstBytes = fileBytes(firstFile);
    showDialog();
    // Column 12 is Mnemonic in the read grid.
    QCOMPARE(cell(readGrid(), 1, 12), QString("of P"));
    m_dialog->reject();

    // Another project, its ParGen.xml with a 16-byte input area.
    openNewProject("Q");
    // The read grid's Position list is sized from NB_OUT, as the "input area from NB_OUT" data row
    // also shows.
    QVERIFY(writeBytes(m_parameterFile, "<Par_Gen><MODBUS_MASTER_NB_OUT>16</MODBUS_MASTER_NB_OUT></Par_Gen>"));
    AccessTable second;
    second.write.append(sampleReadRow("9"));
    second.write[0].mnemonic = "of Q";
    QVERIFY(saveAccessFile(m_accessFile, second, &error));
    showDialog();
    const QList<MessageService::Record> records = takeRecords();
    QVERIFY2(records.isEmpty(), qPrintable(records.value(0).text));
    // Q's table has only a write row, so nothing of P's read row remains in the read grid.
    QCOMPARE(cell(readGrid(), 1, 2), QString());
    QCOMPARE(cell(writeGrid(), 1, 14), QString("of Q"));
    // Column 8 is Position in the read grid. With 16 bytes it offers 16 items.
    auto *position = qobject_cast<ListDelegate *>(readGrid()->itemDelegateForColumn(8));
    QCOMPARE(position->items().size(), 16);

    // Checked against Q's areas: 10 registers do not fit in 16 bytes, 8 do.
    setRow(readGrid(), 1, ValidRead);
    // The area check uses Q's 16 bytes, not the 512 items of a project without ParGen.xml.
    click("Btn_OK");
    QCOMPARE(takeRecords().value(0).text,
             QString("Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"));
    // Column 5 is NPoint. Lowering it to 8 makes the request fit.
    readGrid()->model()->setData(readGrid()->model()->index(0, 5), "8");
    click("Btn_OK");
    QVERIFY(takeRecords().isEmpty());
    // A save with no failure closes the dialog.
    QVERIFY(!m_dialog->isVisible());
    const AccessLoad saved = loadAccessFile(m_accessFile);
    QCOMPARE(saved.value.table.read.size(), 1);
    QCOMPARE(saved.value.table.write.first().mnemonic, QString("of Q"));
    QCOMPARE(fileBytes(firstFile), firstBytes);  // the former project is left alone
}

void TstAccessTableDialog::positionListsFollowTheAreaSizes_data()
{
    // parGen holds the ParGen.xml bytes, where empty means no file. readItems and writeItems are
    // the expected Position list sizes, and errors is the number of messages expected.
    QTest::addColumn<QByteArray>("parGen");
    QTest::addColumn<int>("readItems");
    QTest::addColumn<int>("writeItems");
    QTest::addColumn<int>("errors");
    // Without the file, both lists offer 512 positions.
    QTest::newRow("no ParGen.xml") << QByteArray() << 512 << 512 << 0;
    // The areas are crossed: NB_OUT sizes the read list (100) and NB_IN sizes the write list
    // (200).
    QTest::newRow("input area from NB_OUT")
        << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>200</MODBUS_MASTER_NB_IN>"
                      "<MODBUS_MASTER_NB_OUT>100</MODBUS_MASTER_NB_OUT></Par_Gen>")
        << 100 << 200 << 0;
    // A negative size gives an empty write list, and 2000000000 is capped at 65536 read positions.
    QTest::newRow("absurd sizes") << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>-4</MODBUS_MASTER_NB_IN>"
                                                "<MODBUS_MASTER_NB_OUT>2000000000</MODBUS_MASTER_NB_OUT></Par_Gen>")
                                  << 65536 << 0 << 0;
    // Unterminated XML gives one error, and both lists fall back to 512.
    QTest::newRow("malformed") << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>") << 512 << 512 << 1;
}

void TstAccessTableDialog::positionListsFollowTheAreaSizes()
{
    QFETCH(QByteArray, parGen);
    QFETCH(int, readItems);
    QFETCH(int, writeItems);
    QFETCH(int, errors);
    // Writing only when bytes are given leaves the first data row with no parameter file at all.
    if (!parGen.isEmpty())
        QVERIFY(writeBytes(m_parameterFile, parGen));
    showDialog();
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), errors);
    if (errors)
        QVERIFY(records.first().text.contains(m_parameterFile));
    for (auto [grid, items] : {std::pair{readGrid(), readItems},
                               std::pair{writeGrid(), writeItems}}) {
        const auto *model = static_cast<AccessGridModel *>(grid->model());
        // Position is column 9 in the write grid because On Change comes before it there.
        const int column = model->list() == AccessList::Read ? 8 : 9;
        auto *delegate = qobject_cast<ListDelegate *>(grid->itemDelegateForColumn(column));
        QVERIFY(delegate);
        QCOMPARE(delegate->items().size(), items);
        // Items run from 0 to items - 1; for example, with 100 items the last is "99". An empty
        // list has no last item to check.
        if (items)
            QCOMPARE(delegate->items().last(), QString::number(items - 1));
    }
}

void TstAccessTableDialog::editorsAsAUser()
{
    showDialog();
    QTableView *grid = writeGrid();
    tabs()->setCurrentIndex(1);

    // Text: typing starts the editor, Enter commits.
    clickCell(grid, 2, 2);
    // The space that starts the editor stays in its text, so the committed value begins with it.
    QTest::keyClick(grid, ' ');
    auto *line = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClicks(line, "17x");
    QTest::keyClick(line, Qt::Key_Return);
    // QTRY_COMPARE polls because the commit may land after further event processing.
    QTRY_COMPARE(cell(grid, 2, 2), QString(" 17x"));  // committed after the key

    // Check boxes: a click ticks or clears; any other text shows cleared.
    clickCell(grid, 2, 1);
    // A blank row's Enable starts as "Y", so the first click clears it.
    QCOMPARE(cell(grid, 2, 1), QString("N"));
    clickCell(grid, 2, 1);
    QCOMPARE(cell(grid, 2, 1), QString("Y"));
    // Column 13 is Force F16. Blank counts as cleared, so one click ticks it.
    clickCell(grid, 3, 13);
    QCOMPARE(cell(grid, 3, 13), QString("Y"));
    // Row 4's On Change, column 7. Space toggles it from the keyboard just as a click does.
    grid->setCurrentIndex(grid->model()->index(3, 7));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(cell(grid, 4, 7), QString("Y"));

    // Restricted list: only listed values can be chosen.
    const QModelIndex type = grid->model()->index(1, 3);
    grid->setCurrentIndex(type);
    grid->edit(type);
    auto *combo = grid->viewport()->findChild<QComboBox *>();
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    // The combo is not editable and offers two items, the second being Holding Register.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QString("Holding Register"));
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);  // stays on the last item
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_COMPARE(cell(grid, 2, 3), QString("Holding Register"));

    // A cell whose text is not listed keeps it until a value is picked.
    grid->model()->setData(grid->model()->index(1, 10), "9");
    grid->setCurrentIndex(grid->model()->index(1, 10));
    grid->edit(grid->model()->index(1, 10));
    combo = grid->viewport()->findChild<QComboBox *>();
    QVERIFY(combo);
    // Index -1 means the unlisted text matches no item. Return then closes the editor without
    // replacing "9".
    QCOMPARE(combo->currentIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_VERIFY(!grid->viewport()->findChild<QComboBox *>());
    QCOMPARE(cell(grid, 2, 10), QString("9"));
}

void TstAccessTableDialog::okRefusesTheFirstFailure()
{
    // A well-formed file with empty lists. Its bytes are compared again after the refused save.
    QVERIFY(writeBytes(m_accessFile, "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"));
    showDialog();
    QTableView *read = readGrid();
    setRow(read, 1, ValidRead);
    setRow(read, 2, ValidRead);
    setRow(read, 3, ValidRead);
    // Row 3's Slave ID becomes 0, outside the read range.
    read->model()->setData(read->model()->index(2, 2), "0");
    setRow(writeGrid(), 1, ValidWrite);
    // The write row also fails, with Slave ID 300.
    writeGrid()->model()->setData(writeGrid()->model()->index(0, 2), "300");

    click("Btn_OK");
    const QList<MessageService::Record> records = takeRecords();
    // Checking stops at the first failure. The read grid is checked before the write grid, so only
    // row 3's message appears.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().buttons, Buttons::Ok);
    QCOMPARE(records.first().text, QString("Error row 3!! [Modbus Read] Slave ID must be between 1 and 247"));
    QVERIFY(m_dialog->isVisible());
    // The refused value stays in the grid for the user to correct.
    QCOMPARE(cell(read, 3, 2), QString("0"));
    QCOMPARE(fileBytes(m_accessFile),
             QByteArray("<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"));

    // A disabled row passes whatever its values. The next failure found is then the write row's,
    // whose range starts at 0 rather than 1.
    read->model()->setData(read->model()->index(2, 1), "N");  // disabled: unchecked
    click("Btn_OK");
    QCOMPARE(takeRecords().first().text,
             QString("Error row 1!! [Modbus Write] Slave ID must be between 0 and 247"));
}

void TstAccessTableDialog::okSavesAndCloses()
{
    showDialog();
    setRow(readGrid(), 1, ValidRead);
    setRow(readGrid(), 3, ValidRead);  // after the end of the list: asked about
    setRow(writeGrid(), 1, ValidWrite);
    m_test->messages.queueAnswer(Answer::Yes);
    click("Btn_OK");
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    // The question about row 3 lying after the end of the list was answered Yes, so saving went
    // on.
    QCOMPARE(records.first().buttons, Buttons::YesNo);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const AccessLoad load = loadAccessFile(m_accessFile);
    QVERIFY(load.loaded());
    // Row 2 has a blank Slave ID, so the list ends there. Only row 1 is saved.
    QCOMPARE(load.value.table.read.size(), 1);
    QCOMPARE(load.value.table.read.first().mnemonic, QString("first"));
    QCOMPARE(load.value.table.write.size(), 1);
}

void TstAccessTableDialog::okKeepsTheDialogWhenTheFileCannotBeWritten()
{
    showDialog();
    // With the folder gone, writing the access file fails.
    QVERIFY(QDir(m_projectFolder).removeRecursively());  // the project folder is gone
    setRow(readGrid(), 1, ValidRead);
    click("Btn_OK");
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    // The message starts with the path and ": " followed by the reason.
    QVERIFY(records.first().text.startsWith(m_accessFile + ": "));
    QVERIFY(m_dialog->isVisible());
    // The edits stay in the grid after the failed save.
    QCOMPARE(cell(readGrid(), 1, 12), QString("first"));
}

void TstAccessTableDialog::reopeningRoundTripsTheFile()
{
    AccessTable table;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < 2; ++i) {
            AccessRow row;
            for (AccessField f : accessFields(list))
                row.field(f) = QStringLiteral(" %1 %2").arg(accessAttribute(f)).arg(i);
            // Disabled rows pass the checks on OK whatever their values.
            row.enable = "N";
            // Slave IDs 1 and 2 are not blank, so both rows lie inside the list and are saved.
            row.slaveId = QString::number(i + 1);
            table.rows(list).append(row);
        }
    }
    // Empty attributes test that an empty value is kept as written.
    table.read[1].swap.clear();
    table.write[0].forceF16.clear();
    QString error;
    QVERIFY(saveAccessFile(m_accessFile, table, &error));
    const QByteArray before = fileBytes(m_accessFile);
    showDialog();
    // Index 9 of rowCells is Swap. An attribute present but empty shows empty, unlike the missing
    // attribute in the malformed-file test, which shows "N".
    QCOMPARE(rowCells(readGrid(), 2).at(9), QString());
    click("Btn_OK");
    QVERIFY(takeRecords().isEmpty());
    // Reading and saving unchanged rows gives byte-identical output.
    QCOMPARE(fileBytes(m_accessFile), before);
}

void TstAccessTableDialog::malformedFileReportsAndKeepsTheRowsBeforeIt()
{
    QVERIFY(writeBytes(m_accessFile,
                       "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" "
                       "Type=\"Input Register\" Address=\"0\" NPoint=\"1\" PollTime=\"10\" "
                       "MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"kept\"/><row Slave_ID=\"2\"/>"
                       "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>"));
    showDialog();
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY(records.first().text.contains(m_accessFile));
    // The message names the row and the list where reading stopped.
    QVERIFY(records.first().text.contains("row 2 of Modbus_Read lacks the attribute Type"));
    // Rows read before the bad one are kept in the grid.
    QCOMPARE(cell(readGrid(), 1, 12), QString("kept"));
    QCOMPARE(cell(readGrid(), 1, 10), QString("N"));  // Swap default
    QCOMPARE(cell(readGrid(), 2, 2), QString());
    QVERIFY(m_dialog->isVisible());
}

void TstAccessTableDialog::fileWithMoreThan512RowsWarns()
{
    QByteArray bytes = "<EtherNetIP_to_Modbus><Modbus_Read>";
    // 515 rows with Slave IDs 1 to 515 and empty other fields.
    for (int i = 1; i <= 515; ++i)
        bytes += QStringLiteral("<row Slave_ID=\"%1\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" "
                                "MaxError=\"\" Position=\"\" Bit=\"\" Mnemonic=\"\"/>").arg(i).toUtf8();
    bytes += "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
    QVERIFY(writeBytes(m_accessFile, bytes));
    showDialog();
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Warning);
    QVERIFY(records.first().text.contains("saving will drop the rest"));
    // Only the first 512 rows are shown; row 512 holds Slave ID "512".
    QCOMPARE(cell(readGrid(), 512, 2), QString("512"));
}

void TstAccessTableDialog::retranslateTakesTheSessionTexts()
{
    const QString languages = m_test->session.workspace().languageFolder();
    QVERIFY(QDir().mkpath(languages));
    // A language file of "KEY = text" lines ending in CRLF. Its %1 and %2 take the path and the
    // reason of an error message.
    QVERIFY(writeBytes(languages + "/Italiano.lng",
                       "STR247 = Imposta Accesso Modbus\r\nSTR254 = Scrittura Modbus\r\n"
                       "STR249 = Conferma\r\nSTR266 = Slave\r\nSTR1941 = Errore in %1: %2\r\n"));
    m_dialog->ensureBuilt();  // its controls exist, not yet shown
    m_test->session.settings().language = "Italiano";
    // The texts are loaded into the session first; retranslate then takes them from there.
    m_test->session.loadLanguage();
    m_dialog->retranslate();
    QCOMPARE(m_dialog->windowTitle(), QString("Imposta Accesso Modbus"));
    QCOMPARE(tabs()->tabText(1), QString("Scrittura Modbus"));
    QCOMPARE(button("Btn_OK")->text(), QString("Conferma"));
    QCOMPARE(writeGrid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Slave"));
    // With this file, only the write grid's Slave ID title changes; the read grid keeps its
    // English title.
    QCOMPARE(readGrid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Slave ID"));

    // Messages of the showing come from the same texts.
    QVERIFY(writeBytes(m_accessFile, "<EtherNetIP_to_Modbus><Modbus_Read/></EtherNetIP_to_Modbus>"));
    showDialog();
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().text, QString("Errore in %1: the element Modbus_Write is missing").arg(m_accessFile));
}

void TstAccessTableDialog::insertAtRowOne()
{
    showDialog();
    QTableView *grid = readGrid();
    // Slave IDs 1 to 512 fill every row, so inserting pushes a filled row off the end.
    for (int row = 1; row <= 512; ++row)
        grid->model()->setData(grid->model()->index(row - 1, 2), QString::number(row));
    // Row 1 is disabled so the check can see that Enable moves with its row.
    grid->model()->setData(grid->model()->index(0, 1), "N");
    // Selects row 1, where the new row goes.
    clickCell(grid, 1, 5);
    click("Btn_InsRow");
    // No question is asked, even though the old row 512 held data.
    QVERIFY(takeRecords().isEmpty());  // no question
    // The inserted row is blank except for Enable "Y"; 12 cells without the number column.
    QStringList blank(12);
    blank[0] = "Y";
    QCOMPARE(rowCells(grid, 1), blank);
    QCOMPARE(cell(grid, 2, 2), QString("1"));
    QCOMPARE(cell(grid, 2, 1), QString("N"));
    QCOMPARE(cell(grid, 512, 2), QString("511"));  // the former row 512 is lost
    // Row numbers stay fixed while the contents shift.
    QCOMPARE(cell(grid, 512, 0), QString("512"));
}

void TstAccessTableDialog::deleteAtRow512AsksFirst()
{
    showDialog();
    tabs()->setCurrentIndex(1);
    QTableView *grid = writeGrid();
    // Fills rows 511 and 512 so the check can see that deleting the last row leaves the row above
    // it alone.
    setRow(grid, 511, ValidWrite);
    setRow(grid, 512, ValidWrite);
    clickCell(grid, 512, 3);

    click("Btn_DelRow");  // answered No
    QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().buttons, Buttons::YesNo);
    // The question names the 1-based row number.
    QCOMPARE(records.first().text, QString("Are you sure to delete the Row number 512"));
    QCOMPARE(rowCells(grid, 512), ValidWrite);

    m_test->messages.queueAnswer(Answer::Yes);
    click("Btn_DelRow");
    // The last row is left fully empty, Enable included, unlike the "Y" of an inserted row.
    QCOMPARE(rowCells(grid, 512), QStringList(14));  // Enable emptied too
    QCOMPARE(rowCells(grid, 511), ValidWrite);
    // Deleting in the write grid leaves the read grid alone.
    QCOMPARE(rowCells(readGrid(), 512).first(), QString("Y"));
}

void TstAccessTableDialog::pasteRules()
{
    showDialog();
    QTableView *read = readGrid();
    setRow(read, 1, ValidRead);
    setRow(read, 2, ValidRead);
    // A distinct mnemonic makes an overwrite of row 2 visible.
    read->model()->setData(read->model()->index(1, 12), "old");

    // Paste without a copy.
    clickCell(read, 2, 2);
    click("Btn_PasteRow");
    QCOMPARE(takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));

    clickCell(read, 1, 4);
    click("Btn_CopyRow");
    // The copy goes to the session, so it outlives the dialog.
    QCOMPARE(m_test->session.rowClipboard(), ValidRead);

    // Over a used row: asks, No keeps it, Yes overwrites.
    clickCell(read, 2, 2);
    // Nothing is queued, so the question is answered No.
    click("Btn_PasteRow");
    QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().text, QString("Row Already used. Do you want to overwrite the values?"));
    QCOMPARE(cell(read, 2, 12), QString("old"));
    m_test->messages.queueAnswer(Answer::Yes);
    click("Btn_PasteRow");
    // The question is asked again and answered Yes this time.
    QCOMPARE(takeRecords().size(), 1);
    QCOMPARE(rowCells(read, 2), ValidRead);

    // Over a row whose only content is check boxes: no question.
    read->model()->setData(read->model()->index(2, 10), "Y");
    read->model()->setData(read->model()->index(2, 11), "N");
    clickCell(read, 3, 5);
    click("Btn_PasteRow");
    QVERIFY(takeRecords().isEmpty());
    QCOMPARE(rowCells(read, 3), ValidRead);

    // The copy came from the read grid: the write grid refuses it.
    tabs()->setCurrentIndex(1);
    click("Btn_PasteRow");
    QCOMPARE(takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));

    // A clipboard of another shape.
    tabs()->setCurrentIndex(0);
    // A two-cell clipboard does not match the read grid's row shape.
    m_test->session.rowClipboard() = QStringList{"Y", "1"};
    click("Btn_PasteRow");
    QCOMPARE(takeRecords().first().text,
             QString("Error in the Copy values!!! Copy a valid row before Paste it"));

    // After reopening, the clipboard is kept but a new copy is needed.
    m_test->session.rowClipboard() = ValidRead;
    m_dialog->reject();
    showDialog();
    QCOMPARE(m_test->session.rowClipboard(), ValidRead);
    clickCell(read, 4, 2);
    click("Btn_PasteRow");
    QCOMPARE(takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));
    // The refused paste leaves row 4 blank.
    QCOMPARE(cell(read, 4, 2), QString());
}

void TstAccessTableDialog::exportWritesTheShownGrid()
{
    showDialog();
    QTableView *read = readGrid();
    setRow(read, 1, ValidRead);
    // A Slave ID of two spaces, plus a mnemonic with non-ASCII characters, to check that the text
    // is written unchanged.
    setRow(read, 2, {"N", "  ", "Coil Status", "1", "2", "3", "4", "5", "6", "Y", "N", QString::fromUtf8("café €")});
    setRow(read, 4, ValidRead);  // after the first empty Slave ID

    const QString path = m_projectFolder + "/table";
    m_test->messages.queueSaveFileName(path);  // typed without extension
    click("Btn_Export_CSV");
    QVERIFY(takeRecords().isEmpty());
    // Cells are separated by semicolons, each line ends with a semicolon and CRLF, and the first
    // line holds the titles without the number column. Row 3 is blank, so row 4 is not written.
    QCOMPARE(fileBytes(path + ".csv"),
             QByteArray("Enable;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Swap;Swap Word;Mnemonic;\r\n"
                        "Y;1;Holding Register;0;10;1000;3;0;;N;;first;\r\n"
                        "N;  ;Coil Status;1;2;3;4;5;6;Y;N;caf\xE9 \x80;\r\n"));

    // An empty write grid gives its titles only.
    tabs()->setCurrentIndex(1);
    // Row 1's Enable is set to N.
    writeGrid()->model()->setData(writeGrid()->model()->index(0, 1), "N");
    // A name already ending in .csv gets no second extension.
    m_test->messages.queueSaveFileName(m_projectFolder + "/write.csv");
    click("Btn_Export_CSV");
    QCOMPARE(fileBytes(m_projectFolder + "/write.csv"),
             QByteArray("Enable;Slave ID;Type;Address;NPoint;Poll Time;On Change;Max Error;Position;"
                        "Start Bit;Swap;Swap Word;Force F16;Mnemonic;\r\n"));

    // Cancelled dialog: nothing written; unwritable place: the reason is shown.
    click("Btn_Export_CSV");
    QVERIFY(takeRecords().isEmpty());
    // A folder that does not exist makes the write fail.
    m_test->messages.queueSaveFileName(m_projectFolder + "/none/x.csv");
    click("Btn_Export_CSV");
    const QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY(records.first().text.startsWith(m_projectFolder + "/none/x.csv: "));
    QVERIFY(m_dialog->isVisible());
}

void TstAccessTableDialog::exportAsksBeforeOverwriting()
{
    showDialog();
    setRow(readGrid(), 1, ValidRead);
    const QString path = m_projectFolder + "/t.csv";
    for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        // The file is reset before each round, so every answer meets an existing file.
        QVERIFY(writeBytes(path, "old"));
        m_test->messages.queueSaveFileName(path);
        m_test->messages.queueAnswer(answer);
        click("Btn_Export_CSV");
        const QList<MessageService::Record> records = takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().icon, Icon::Question);
        QCOMPARE(records.first().buttons, Buttons::YesNoCancel);
        QCOMPARE(records.first().text, QString("File already exists. Do you want to overwrite?"));
        // Only Yes replaces the old bytes; No and Cancel both keep them.
        QCOMPARE(fileBytes(path) == "old", answer != Answer::Yes);
    }
}

void TstAccessTableDialog::okAfterIncompleteLoadAsksAndKeepsOldFile_data()
{
    // content holds the access file bytes. readRowsShown and writeRowsShown are how many rows of
    // each list the grids show after loading.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("backupBlocked");  // a folder stands where the copy goes
    QTest::addColumn<int>("readRowsShown");
    QTest::addColumn<int>("writeRowsShown");

    // Row 3 of the read list lacks Slave_ID: the write rows are never read.
    QByteArray stopped = "<EtherNetIP_to_Modbus><Modbus_Read>" + disabledFileRow(1) + disabledFileRow(2)
                         + "<row Enable=\"N\" Type=\"\"/></Modbus_Read><Modbus_Write>";
    for (int i = 1; i <= 60; ++i)
        stopped += disabledFileRow(i, true);
    stopped += "</Modbus_Write></EtherNetIP_to_Modbus>";
    // Read rows 1 and 2 load, and the 60 write rows are never reached.
    QTest::newRow("row lacking Slave_ID") << stopped << false << 2 << 0;
    QTest::newRow("copy cannot be made") << stopped << true << 2 << 0;

    QByteArray tooLong = "<EtherNetIP_to_Modbus><Modbus_Read>";
    for (int i = 1; i <= 515; ++i)
        tooLong += disabledFileRow(i);
    tooLong += "</Modbus_Read><Modbus_Write>" + disabledFileRow(7, true) + "</Modbus_Write></EtherNetIP_to_Modbus>";
    // The first 512 of 515 read rows are shown, and loading still reaches the write row with Slave
    // ID 7.
    QTest::newRow("more rows than a list holds") << tooLong << false << 512 << 1;
}

void TstAccessTableDialog::okAfterIncompleteLoadAsksAndKeepsOldFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, backupBlocked);
    QFETCH(int, readRowsShown);
    QFETCH(int, writeRowsShown);
    // The old file is copied here before an incomplete load is replaced.
    const QString backup = m_accessFile + ".bak";
    QVERIFY(writeBytes(m_accessFile, content));
    if (backupBlocked)
        QVERIFY(QDir().mkpath(backup + "/inside"));
    showDialog();
    const QList<MessageService::Record> loadBoxes = takeRecords();
    // Exactly one message is expected when loading; on failure the first two texts are printed.
    QVERIFY2(loadBoxes.size() == 1, qPrintable(loadBoxes.value(0).text + " | " + loadBoxes.value(1).text));

    // The window itself says what was not read, over the grids.
    auto *warning = m_dialog->findChild<QLabel *>("L_Load_Warning");
    QVERIFY(warning);
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(m_accessFile), qPrintable(warning->text()));
    // The warning sits above the tab widget, not over the grids.
    QVERIFY(warning->geometry().bottom() < tabs()->geometry().top());
    // disabledFileRow puts the row number into Slave ID, so the last shown row holds its own
    // number and the next one is blank.
    QCOMPARE(cell(readGrid(), readRowsShown, 2), QString::number(readRowsShown));
    QCOMPARE(cell(readGrid(), readRowsShown + 1, 2), QString());
    QCOMPARE(cell(writeGrid(), 1, 2), writeRowsShown ? QString("7") : QString());

    // OK with no edit asks; No keeps the dialog and the file.
    click("Btn_OK");
    QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().buttons, Buttons::YesNo);
    // Paths in the question use native separators.
    QVERIFY2(records.first().text.contains(QDir::toNativeSeparators(m_accessFile)), qPrintable(records.first().text));
    QVERIFY(records.first().text.contains(QDir::toNativeSeparators(backup)));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(fileBytes(m_accessFile), content);
    // Answering No makes no copy; a blocking folder stays a folder.
    QCOMPARE(QFileInfo(backup).isDir(), backupBlocked);

    m_test->messages.queueAnswer(Answer::Yes);
    click("Btn_OK");
    records = takeRecords();
    if (backupBlocked) {
        // Without the copy nothing is replaced; the reason is shown.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(1).icon, Icon::Error);
        QVERIFY2(records.at(1).text.contains(QDir::toNativeSeparators(backup) + ", could not be made: "),
                 qPrintable(records.at(1).text));
        // The reason after the colon must not be empty.
        QVERIFY(!records.at(1).text.endsWith(": "));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(fileBytes(m_accessFile), content);
        // The grid still holds what was loaded.
        QCOMPARE(cell(readGrid(), 1, 12), QString("m1"));
        return;
    }
    QCOMPARE(records.size(), 1);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The copy holds the original bytes, including the rows that were not shown.
    QCOMPARE(fileBytes(backup), content);
    const AccessLoad saved = loadAccessFile(m_accessFile);
    QVERIFY(saved.loaded());
    // The save holds exactly the rows that were shown.
    QCOMPARE(saved.value.table.read.size(), readRowsShown);
    QCOMPARE(saved.value.table.write.size(), writeRowsShown);

    // The file now reads whole: no warning, no question.
    showDialog();
    QVERIFY(takeRecords().isEmpty());
    QVERIFY(!warning->isVisible());
    // With the warning hidden, the tabs move up to y = 69.
    QCOMPARE(tabs()->geometry().top(), 69);
    click("Btn_OK");
    QVERIFY(takeRecords().isEmpty());
    QVERIFY(!m_dialog->isVisible());
    // A file that was read whole is saved without a new copy, so the old copy keeps the first
    // content.
    QCOMPARE(fileBytes(backup), content);
}

void TstAccessTableDialog::escapeAsksOnlyAfterChanges_data()
{
    // edit: what the user does before leaving; "row:column:text" sets a
    // cell of the read grid, "insert" inserts a row at row 1.
    QTest::addColumn<QStringList>("edits");
    // viaCancel leaves with the Cancel button instead of Escape; asks says whether a question is
    // expected.
    QTest::addColumn<bool>("viaCancel");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing changed") << QStringList() << false << false;
    QTest::newRow("cell typed") << QStringList{"2:12:new"} << false << true;
    QTest::newRow("check box ticked") << QStringList{"1:1:Y"} << false << true;
    QTest::newRow("row past the end filled") << QStringList{"9:4:0"} << false << true;
    // Changes are judged against what was loaded, so an edit that is undone counts as no change.
    QTest::newRow("typed and put back") << QStringList{"2:12:new", "2:12:m2"} << false << false;
    QTest::newRow("row inserted") << QStringList{"insert"} << false << true;
    QTest::newRow("Cancel leaves at once") << QStringList{"2:12:new"} << true << false;
}

void TstAccessTableDialog::escapeAsksOnlyAfterChanges()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, viaCancel);
    QFETCH(bool, asks);
    // Two disabled rows with mnemonics m1 and m2, so "2:12:m2" restores row 2's loaded text.
    const QByteArray content = "<EtherNetIP_to_Modbus><Modbus_Read>" + disabledFileRow(1) + disabledFileRow(2)
                               + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
    QVERIFY(writeBytes(m_accessFile, content));
    showDialog();
    QVERIFY(takeRecords().isEmpty());
    QTableView *read = readGrid();
    for (const QString &edit : edits) {
        if (edit == "insert") {
            clickCell(read, 1, 3);
            click("Btn_InsRow");
            continue;
        }
        const QStringList parts = edit.split(':');
        // Rows in an edit are 1-based, so they are turned into 0-based model rows.
        read->model()->setData(read->model()->index(parts.at(0).toInt() - 1, parts.at(1).toInt()), parts.at(2));
    }
    // Taken before leaving, to check that answering No keeps the edits.
    const QStringList shown = rowCells(read, 2);
    // The grid needs focus for Escape to come from it.
    read->setFocus();

    auto leave = [&] {
        if (viaCancel)
            click("Btn_Cancel");
        else
            QTest::keyClick(read, Qt::Key_Escape);  // from the grid, as a user would
    };
    leave();
    QList<MessageService::Record> records = takeRecords();
    // Nothing is queued for the first leave, so the question is answered No and the dialog stays.
    if (asks) {
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().icon, Icon::Question);
        QCOMPARE(records.first().text, QString("Do you want to exit without saving changes?"));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(rowCells(read, 2), shown);
        m_test->messages.queueAnswer(Answer::Yes);
        leave();
        records = takeRecords();
        // The second leave is answered Yes, which closes without another message.
        QCOMPARE(records.size(), 1);
    } else {
        QVERIFY(records.isEmpty());
    }
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    // Leaving never writes the file.
    QCOMPARE(fileBytes(m_accessFile), content);

    // The next showing starts unchanged: Escape leaves without a question.
    showDialog();
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QVERIFY(takeRecords().isEmpty());
    QVERIFY(!m_dialog->isVisible());
}

void TstAccessTableDialog::rowsPastTheEndAreShaded()
{
    showDialog();
    QTableView *read = readGrid();
    QAbstractItemModel *model = read->model();
    const QColor cyan(224, 250, 254);
    // Shading is derived from the column's own colour and must differ from it.
    const QColor shade = AccessGridModel::shaded(cyan);
    QVERIFY(shade != cyan);
    // Column 2 is Slave ID, which has the cyan background.
    auto background = [&](int row) { return model->index(row - 1, 2).data(Qt::BackgroundRole).value<QColor>(); };
    auto numberBackground = [&](int row) {
        return model->index(row - 1, 0).data(Qt::BackgroundRole).value<QColor>();
    };

    // Blank grid: the first row is where the list ends; the rest is shaded.
    QCOMPARE(background(1), cyan);
    QCOMPARE(background(2), shade);
    QCOMPARE(background(512), shade);
    // The number column is not shaded.
    QCOMPARE(numberBackground(2), numberBackground(1));

    setRow(read, 1, ValidRead);
    setRow(read, 3, ValidRead);
    // Row 2 is blank and ends the list, so it keeps its colour; row 3, after it, is shaded.
    QCOMPARE(background(2), cyan);  // ends the list
    QCOMPARE(background(3), shade);

    // Filling the gap joins row 3 to the list, and the view is told so.
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    // Filling row 2 makes rows 1 to 3 a run. Row 4, now the first blank row, ends the list, and
    // row 5 is the first shaded row.
    model->setData(model->index(1, 2), "5");
    QCOMPARE(background(3), cyan);
    QCOMPARE(background(4), cyan);
    QCOMPARE(background(5), shade);
    bool backgroundsRepainted = false;
    // Each dataChanged emission carries topLeft, bottomRight and the roles.
    for (const QList<QVariant> &change : std::as_const(changes)) {
        const auto topLeft = change.at(0).value<QModelIndex>();
        const auto roles = change.at(2).value<QList<int>>();
        // Model row 2 is grid row 3, the row whose shading changed. A change starting at or above
        // it must include the background role.
        backgroundsRepainted |= topLeft.row() <= 2 && roles.contains(Qt::BackgroundRole);
    }
    QVERIFY(backgroundsRepainted);

    // Insert Row at row 1 ends the list there.
    clickCell(read, 1, 3);
    click("Btn_InsRow");
    QCOMPARE(background(1), cyan);
    QCOMPARE(background(2), shade);
    // Row 1's content moved to row 2, which is now past the end.
    QCOMPARE(cell(read, 2, 2), QString("1"));
}

void TstAccessTableDialog::okAsksBeforeDroppingRowsWithData_data()
{
    // Rows 1 to 3 of the list are filled with valid requests, then each
    // edit "row:column:text" is made.
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("question");  // empty: none
    QTest::addColumn<int>("rowsSaved");     // when the question is answered Yes
    // The parts that make up the expected question: the list's tag, then a tail naming the first
    // row after the end that holds data.
    const QString read = "[Modbus Read] ";
    const QString tail = " Saving drops that row and every row after it, and row %1 holds data. Save anyway?";
    // Row 6 holds only check boxes. That is not data, so there is no question and 3 rows are
    // saved.
    QTest::newRow("nothing after the end") << 0 << QStringList{"6:10:Y", "6:11:N"} << QString() << 3;
    QStringList clearRow2;
    // Clears every field of row 2 except its check boxes. The list then ends at row 2, row 3 still
    // holds data, and Yes saves 1 row.
    for (int column : {2, 3, 4, 5, 6, 7, 8, 9, 12})
        clearRow2.append(QStringLiteral("2:%1:").arg(column));
    QTest::newRow("row 2 emptied") << 0 << clearRow2
                                   << read + "The list ends at row 2, the first with a blank Slave ID." + tail.arg(3)
                                   << 1;
    // A Slave ID of two spaces ends the list at row 3, yet that row still counts as holding data,
    // so 2 rows are saved.
    QTest::newRow("ending row holds data") << 0 << QStringList{"3:2:  "}
                                           << read + "The list ends at row 3, the first with a blank Slave ID."
                                                  + tail.arg(3)
                                           << 2;
    // Row 4 is blank and ends the list. The first data after it is at row 400, which the tail
    // names.
    QTest::newRow("data far after the end") << 0 << QStringList{"400:12:note"}
                                            << read + "The list ends at row 4, the first with a blank Slave ID."
                                                   + tail.arg(400)
                                            << 3;
    // Clearing the write list's first Slave ID ends it at row 1, and Yes saves no write rows.
    QTest::newRow("write list") << 1 << QStringList{"1:2:"}
                                << "[Modbus Write] The list ends at row 1, the first with a blank Slave ID."
                                       + tail.arg(1)
                                << 0;
}

void TstAccessTableDialog::okAsksBeforeDroppingRowsWithData()
{
    QFETCH(int, list);
    QFETCH(QStringList, edits);
    QFETCH(QString, question);
    QFETCH(int, rowsSaved);
    const QByteArray before = "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>";
    QVERIFY(writeBytes(m_accessFile, before));
    showDialog();
    // list selects the grid: 0 is read and 1 is write.
    QTableView *grid = list == 0 ? readGrid() : writeGrid();
    for (int row = 1; row <= 3; ++row)
        setRow(grid, row, list == 0 ? ValidRead : ValidWrite);
    for (const QString &edit : edits) {
        const QStringList parts = edit.split(':');
        grid->model()->setData(grid->model()->index(parts.at(0).toInt() - 1, parts.at(1).toInt()), parts.at(2));
    }
    // Every row is kept to prove that answering No changes nothing in the grid.
    QList<QStringList> shown;
    for (int row = 1; row <= 512; ++row)
        shown.append(rowCells(grid, row));

    click("Btn_OK");  // a question is answered No
    QList<MessageService::Record> records = takeRecords();
    if (!question.isEmpty()) {
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().buttons, Buttons::YesNo);
        QCOMPARE(records.first().text, question);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(fileBytes(m_accessFile), before);
        for (int row = 1; row <= 512; ++row)
            QCOMPARE(rowCells(grid, row), shown.at(row - 1));
        m_test->messages.queueAnswer(Answer::Yes);
        click("Btn_OK");
        records = takeRecords();
    }
    // One message (the question) when asked, otherwise none.
    QCOMPARE(records.size(), question.isEmpty() ? 0 : 1);
    QVERIFY(!m_dialog->isVisible());
    const AccessLoad saved = loadAccessFile(m_accessFile);
    QVERIFY(saved.loaded());
    QCOMPARE(saved.value.table.rows(list == 0 ? AccessList::Read : AccessList::Write).size(), rowsSaved);
    QVERIFY(!QFile::exists(m_accessFile + ".bak"));  // the file was read whole: no copy
}

// The count of findings and the map window follow the grids before they are
// saved; a request chosen in the map is selected in its grid.
void TstAccessTableDialog::processImageFollowsTheGrids()
{
    showDialog();
    // The label counts the findings of the current grid contents, before saving.
    auto *findings = m_dialog->findChild<QLabel *>(QStringLiteral("L_Image_Findings"));
    QVERIFY(findings);
    QCOMPARE(findings->text(), QStringLiteral("No findings"));

    setRow(readGrid(), 1, ValidRead);
    QStringList overlapping = ValidRead;
    overlapping[7] = "4";  // Position: inside the first request's 20 bytes
    setRow(readGrid(), 2, overlapping);
    // Two overlapping requests make one finding.
    QCOMPARE(findings->text(), QStringLiteral("Findings: 1"));

    // The map opens as a child of the dialog.
    click("Btn_Process_Image");
    auto *map = m_dialog->findChild<ProcessImageDialog *>();
    QVERIFY(map);
    QVERIFY(map->isVisible());
    QCOMPARE(map->image().findings().size(), 1);

    // Position 40 lies past the first request, so the overlap is gone.
    overlapping[7] = "40";
    setRow(readGrid(), 2, overlapping);
    QCOMPARE(findings->text(), QStringLiteral("No findings"));
    // The open map updates with the grid.
    QVERIFY(map->image().findings().isEmpty());

    tabs()->setCurrentIndex(1);
    // The row is 0-based: 1 selects grid row 2, the request moved above. It also switches back to
    // the read tab.
    emit map->requestActivated(AccessList::Read, 1);
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(readGrid()->currentIndex().row(), 1);
    map->close();
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because this .cpp file declares a Q_OBJECT class.
QTEST_MAIN(TstAccessTableDialog)
#include "tst_accesstabledialog.moc"
