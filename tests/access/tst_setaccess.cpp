/*
 * Tests the Modbus access dialog by driving its read and write grids through the model and through
 * simulated mouse and key input, then checking cells, the records MessageService keeps and the
 * bytes on disk. For each test, init builds a fresh program folder and project "P" and a new
 * dialog, and cleanup deletes that dialog. MessageService runs in test mode: message boxes are
 * recorded instead of shown, and any answer or save file name a test needs is queued before the
 * click that asks for it. The helpers take row numbers from 1, as the N column shows them, and
 * subtract one to get the model row. Model column 0 is that read-only N column, so a row's content
 * starts at column 1.
 */
#include "access/AccessFile.h"
#include "access/ui/AccessGridModel.h"
#include "access/ui/AccessTableDialog.h"
#include "AccessTestFiles.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/FlatButton.h"
#include "widgets/GridDelegates.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using MessageService::Answer;
using MessageService::Buttons;
using MessageService::Icon;

namespace {

// Reads the EditRole text, so check box columns give their "Y" or "N" text. For example,
// cell(grid, 3, 2) reads model index (2, 2), the Slave ID of the third row.
QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row - 1, column).data(Qt::EditRole).toString();
}

// Collects columns 1 to columnCount - 1 and skips N. That gives 12 cells for the 13-column read
// grid and 14 for the 15-column write grid, the same lengths as ValidRead and ValidWrite.
QStringList rowCells(const QTableView *grid, int row)
{
    QStringList cells;
    for (int c = 1; c < grid->model()->columnCount(); ++c)
        cells.append(cell(grid, row, c));
    return cells;
}

// Fills a row from its Enable column on.
void setRow(QTableView *grid, int row, const QStringList &cells)
{
    // Entry c goes to model column c + 1. A list shorter than the row leaves the later columns as
    // they were.
    for (int c = 0; c < cells.size(); ++c)
        grid->model()->setData(grid->model()->index(row - 1, c + 1), cells.at(c), Qt::EditRole);
}

void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    // Scrolls first because visualRect of a row outside the viewport is not a point the click can
    // land on, for example row 512.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// In read column order: Enable Y, Slave ID 1, Type, Address 0, NPoint 10, Poll Time 1000, Max
// Error 3, Position 0, empty Start Bit, Swap N, empty Swap Word, Mnemonic "first".
// okSavesAndCloses shows OK accepts it.
const QStringList ValidRead = {"Y", "1", "Holding Register", "0", "10", "1000", "3", "0", "", "N", "", "first"};
// In write column order: Enable Y, Slave ID 2, Type, Address 16, NPoint 8, Poll Time 500, On
// Change Y, Max Error 3, Position 0, Start Bit 0, then empty Swap, Swap Word, Force F16 and
// Mnemonic.
const QStringList ValidWrite = {"Y", "2", "Coil Status", "16", "8", "500", "Y", "3", "0", "0", "", "", "", ""};

}  // namespace

// QTest runs the private slots in declaration order and calls init before each one and cleanup
// after it. Slots ending in _data supply rows to the slot of the same name.
class TstSetAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutFollowsTheColumnTable();
    void showStartsFromBlankGrids();
    void positionListsFollowTheAreaSizes_data();
    void positionListsFollowTheAreaSizes();
    void editorsAsAUser();
    void okRefusesTheFirstFailure();
    void okSavesAndCloses();
    void okKeepsTheDialogWhenTheFileCannotBeWritten();
    void reopeningRoundTripsTheFile();
    void malformedFileReportsAndKeepsTheRowsBeforeIt();
    void fileWithMoreThan512RowsWarns();
    void insertAtRowOne();
    void deleteAtRow512AsksFirst();
    void pasteRules();
    void exportWritesTheShownGrid();
    void exportAsksBeforeOverwriting();

private:
    void showDialog();
    // Lives for the whole run. Each init clears only its "program" subfolder.
    QTemporaryDir m_dir;
    // Owned here: made in init and deleted in cleanup, so no test sees another test's grids.
    AccessTableDialog *m_dialog = nullptr;
};

void TstSetAccess::initTestCase()
{
    MessageService::setTestMode(true);
}

void TstSetAccess::init()
{
    // Resets the shared UComon globals first. The paths, the software code and the texts below are
    // then set on top of that reset.
    UComon::resetState();
    const QString root = m_dir.path() + "/program";
    // Removes files written by the previous test. positionListsFollowTheAreaSizes relies on the
    // "no ParGen.xml" case finding no file.
    QDir(root).removeRecursively();
    UComon::setProgramFolder(root);
    UComon::nameProject = "P";
    UComon::pathProject = UComon::projectFolder("P");
    QVERIFY(QDir().mkpath(UComon::pathProject));
    // Runs after pathProject is set. The tests then use UComon::fileSetAccess and
    // UComon::fileParGen as the file paths.
    UComon::setFiles();
    // Shown by the dialog in L_SW_Code, as layoutFollowsTheColumnTable checks.
    UComon::codeSw = "QX7240";
    LanguageText::loadDefaultTexts();
    MessageService::setTestMode(true);
    // Made last, once every global it may read is in place.
    m_dialog = new AccessTableDialog;
}

void TstSetAccess::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
}

void TstSetAccess::showDialog()
{
    m_dialog->show();
    // Makes the dialog the active window so key clicks sent to the grids and editors reach them.
    QApplication::setActiveWindow(m_dialog);
    // Waits for exposure so geometry and visualRect are final before any click or comparison.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TstSetAccess::layoutFollowsTheColumnTable()
{
    showDialog();
    QCOMPARE(m_dialog->size(), QSize(1020, 337));
    QCOMPARE(m_dialog->windowTitle(), QString("Set Modbus Access"));
    QCOMPARE(m_dialog->L_SW_Code->text(), QString("QX7240"));
    QCOMPARE(m_dialog->PageControl1->tabText(0), QString("Modbus Read"));
    QCOMPARE(m_dialog->PageControl1->tabText(1), QString("Modbus Write"));
    const QList<FlatButton *> buttons = {m_dialog->Btn_OK, m_dialog->Btn_Cancel, m_dialog->Btn_DelRow,
                                         m_dialog->Btn_InsRow, m_dialog->Btn_CopyRow,
                                         m_dialog->Btn_PasteRow, m_dialog->Btn_Export_CSV};
    const QStringList captions = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row", "Export CSV"};
    for (int i = 0; i < buttons.size(); ++i) {
        // Buttons sit side by side at a 116 px pitch, 110 px wide plus a 6 px gap. For example,
        // Export CSV (i = 6) starts at x = 18 + 696 = 714.
        QCOMPARE(buttons.at(i)->geometry(), QRect(18 + 116 * i, 6, 110, 28));
        QCOMPARE(buttons.at(i)->text(), captions.at(i));
    }

    struct Expected {
        QTableView *grid;
        QStringList titles;
        QList<int> widths;
        QList<QRgb> colours;
        QList<bool> checkBoxes;
    };
    const QRgb win = qRgb(248, 247, 237), ora = qRgb(255, 216, 176), cya = qRgb(224, 250, 254),
               gre = qRgb(168, 255, 168), pin = qRgb(252, 214, 244), yel = qRgb(255, 255, 168),
               vio = qRgb(213, 213, 255), whi = qRgb(255, 255, 255);
    // Each list runs over every column including N, so the widths, colours and check box flags
    // line up with the titles by index.
    const Expected grids[] = {
        {m_dialog->ACG_Modbus_Read,
         {"N", "Enable", "Slave ID", "Type", "Address", "NPoint", "Poll Time", "Max Error", "Position",
          "Start Bit", "Swap", "Swap Word", "Mnemonic"},
         {40, 50, 60, 115, 60, 60, 64, 64, 61, 64, 40, 80, 268},
         {win, ora, cya, cya, cya, cya, gre, gre, pin, pin, yel, yel, whi},
         {false, true, false, false, false, false, false, false, false, false, true, true, false}},
        {m_dialog->ACG_Modbus_Write,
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
        // Model row 511 is the last row of the grid.
        QCOMPARE(e.grid->rowHeight(511), 22);
        QCOMPARE(e.grid->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
        QCOMPARE(e.grid->selectionMode(), QAbstractItemView::ContiguousSelection);
        for (int c = 0; c < e.titles.size(); ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), e.titles.at(c));
            QCOMPARE(e.grid->columnWidth(c), e.widths.at(c));
            // Backgrounds are checked on the first row only.
            QCOMPARE(model->index(0, c).data(Qt::BackgroundRole).value<QColor>().rgb(), e.colours.at(c));
            // A column is a check box column exactly when its delegate is a CheckBoxDelegate.
            QCOMPARE(qobject_cast<CheckBoxDelegate *>(e.grid->itemDelegateForColumn(c)) != nullptr,
                     e.checkBoxes.at(c));
        }
        QVERIFY(!(model->index(0, 0).flags() & Qt::ItemIsEditable));
    }
}

void TstSetAccess::showStartsFromBlankGrids()
{
    showDialog();
    // Fills a row and switches to the write tab so the reopened dialog can be seen to drop both.
    setRow(m_dialog->ACG_Modbus_Read, 5, ValidRead);
    m_dialog->PageControl1->setCurrentIndex(1);
    m_dialog->reject();
    showDialog();
    QCOMPARE(m_dialog->PageControl1->currentWidget(), m_dialog->TS_Modbus_Read);
    for (QTableView *grid : {m_dialog->ACG_Modbus_Read, m_dialog->ACG_Modbus_Write}) {
        for (int row : {1, 5, 512}) {
            QCOMPARE(cell(grid, row, 0), QString::number(row));
            // Holds one empty string per content column. Only Enable is "Y", so a fresh row is
            // enabled and otherwise empty.
            QStringList blank(grid->model()->columnCount() - 1);
            blank[0] = "Y";
            QCOMPARE(rowCells(grid, row), blank);
        }
    }
    // With no access file and no ParGen file present, opening reports nothing.
    QVERIFY(MessageService::takeRecords().isEmpty());
}

void TstSetAccess::positionListsFollowTheAreaSizes_data()
{
    QTest::addColumn<QByteArray>("parGen");
    QTest::addColumn<int>("readItems");
    QTest::addColumn<int>("writeItems");
    QTest::addColumn<int>("errors");
    // Without the file, both position lists keep 512 items.
    QTest::newRow("no ParGen.xml") << QByteArray() << 512 << 512 << 0;
    // The expected counts cross over: the read list follows MODBUS_MASTER_NB_OUT (100) and the
    // write list follows MODBUS_MASTER_NB_IN (200).
    QTest::newRow("input area from NB_OUT")
        << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>200</MODBUS_MASTER_NB_IN>"
                      "<MODBUS_MASTER_NB_OUT>100</MODBUS_MASTER_NB_OUT></Par_Gen>")
        << 100 << 200 << 0;
    // A huge NB_OUT yields 65536 read items and a negative NB_IN yields no write items.
    QTest::newRow("absurd sizes") << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>-4</MODBUS_MASTER_NB_IN>"
                                                "<MODBUS_MASTER_NB_OUT>2000000000</MODBUS_MASTER_NB_OUT></Par_Gen>")
                                  << 65536 << 0 << 0;
    // A truncated file gives one error box and leaves both lists at 512.
    QTest::newRow("malformed") << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>") << 512 << 512 << 1;
}

void TstSetAccess::positionListsFollowTheAreaSizes()
{
    QFETCH(QByteArray, parGen);
    QFETCH(int, readItems);
    QFETCH(int, writeItems);
    QFETCH(int, errors);
    // An empty parGen means no file is written at all.
    if (!parGen.isEmpty())
        QVERIFY(Write_Bytes(UComon::fileParGen, parGen));
    showDialog();
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), errors);
    // The single error record must name the ParGen file path.
    if (errors)
        QVERIFY(records.first().text.contains(UComon::fileParGen));
    for (auto [grid, items] : {std::pair{m_dialog->ACG_Modbus_Read, readItems},
                               std::pair{m_dialog->ACG_Modbus_Write, writeItems}}) {
        const auto *model = static_cast<AccessGridModel *>(grid->model());
        // Position is column 8 in the read grid but 9 in the write grid, because On Change takes
        // column 7 there.
        const int column = model->list() == AccessList::Read ? 8 : 9;
        auto *delegate = qobject_cast<ListDelegate *>(grid->itemDelegateForColumn(column));
        QVERIFY(delegate);
        QCOMPARE(delegate->items().size(), items);
        // Items run "0" to items - 1, so 100 items end with "99". The check is skipped when the
        // list is empty.
        if (items)
            QCOMPARE(delegate->items().last(), QString::number(items - 1));
    }
}

void TstSetAccess::editorsAsAUser()
{
    showDialog();
    QTableView *grid = m_dialog->ACG_Modbus_Write;
    m_dialog->PageControl1->setCurrentIndex(1);

    // Text: typing starts the editor, Enter commits.
    clickCell(grid, 2, 2);
    // The space both opens the editor and becomes its first character. That is why " 17x" is
    // committed, and the text is not rejected while editing.
    QTest::keyClick(grid, ' ');
    auto *line = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClicks(line, "17x");
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(cell(grid, 2, 2), QString(" 17x"));  // committed after the key

    // Check boxes: a click ticks or clears; any other text shows cleared.
    clickCell(grid, 2, 1);
    // Row 2's Enable starts as "Y", so the first click clears it.
    QCOMPARE(cell(grid, 2, 1), QString("N"));
    clickCell(grid, 2, 1);
    QCOMPARE(cell(grid, 2, 1), QString("Y"));
    // Column 13 is Force F16. A click on its empty cell ticks it.
    clickCell(grid, 3, 13);
    QCOMPARE(cell(grid, 3, 13), QString("Y"));
    // Index (3, 7) is row 4's On Change. The space key toggles it from empty to "Y".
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
    QCOMPARE(combo->currentIndex(), -1);
    // Return with nothing picked closes the editor without writing, so "9" stays.
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_VERIFY(!grid->viewport()->findChild<QComboBox *>());
    QCOMPARE(cell(grid, 2, 10), QString("9"));
}

void TstSetAccess::okRefusesTheFirstFailure()
{
    // Starting from a known file lets the test show that a refused OK leaves the file
    // byte-for-byte unchanged.
    QVERIFY(Write_Bytes(UComon::fileSetAccess, "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"));
    showDialog();
    QTableView *read = m_dialog->ACG_Modbus_Read;
    setRow(read, 1, ValidRead);
    setRow(read, 2, ValidRead);
    setRow(read, 3, ValidRead);
    // Gives row 3 a Slave ID of 0, below the read range 1 to 247.
    read->model()->setData(read->model()->index(2, 2), "0");
    setRow(m_dialog->ACG_Modbus_Write, 1, ValidWrite);
    // Gives write row 1 a Slave ID of 300, a second failure that is reported only once the first
    // is gone.
    m_dialog->ACG_Modbus_Write->model()->setData(m_dialog->ACG_Modbus_Write->model()->index(0, 2), "300");

    // Only one box appears, and it is for the read grid, so the read grid is checked first and
    // checking stops at the first failure.
    QTest::mouseClick(m_dialog->Btn_OK, Qt::LeftButton);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QCOMPARE(records.first().buttons, Buttons::Ok);
    QCOMPARE(records.first().text, QString("Error row 3!! [Modbus Read] Slave ID must be between 1 and 247"));
    QVERIFY(m_dialog->isVisible());
    // The refused value is left in the grid for the user to correct.
    QCOMPARE(cell(read, 3, 2), QString("0"));
    QCOMPARE(File_Bytes(UComon::fileSetAccess),
             QByteArray("<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"));

    // With Enable cleared, row 3 is no longer checked. The next failure is write row 1, where the
    // range starts at 0.
    read->model()->setData(read->model()->index(2, 1), "N");  // disabled: unchecked
    QTest::mouseClick(m_dialog->Btn_OK, Qt::LeftButton);
    QCOMPARE(MessageService::takeRecords().first().text,
             QString("Error row 1!! [Modbus Write] Slave ID must be between 0 and 247"));
}

void TstSetAccess::okSavesAndCloses()
{
    showDialog();
    setRow(m_dialog->ACG_Modbus_Read, 1, ValidRead);
    // Row 2 keeps an empty Slave ID, and the file holds a single read row, so rows past it are not
    // saved.
    setRow(m_dialog->ACG_Modbus_Read, 3, ValidRead);  // after the end of the list
    setRow(m_dialog->ACG_Modbus_Write, 1, ValidWrite);
    QTest::mouseClick(m_dialog->Btn_OK, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // Reads the file back with loadAccessFile to check what OK wrote.
    const AccessLoad load = loadAccessFile(UComon::fileSetAccess);
    QVERIFY(load.loaded());
    QCOMPARE(load.table.read.size(), 1);
    QCOMPARE(load.table.read.first().Mnemonic, QString("first"));
    QCOMPARE(load.table.write.size(), 1);
}

void TstSetAccess::okKeepsTheDialogWhenTheFileCannotBeWritten()
{
    showDialog();
    // Set after the dialog opened, to a folder that does not exist, so only the save fails.
    UComon::fileSetAccess = UComon::pathProject + "/missing/ModbusM_SetAccess.xml";
    setRow(m_dialog->ACG_Modbus_Read, 1, ValidRead);
    QTest::mouseClick(m_dialog->Btn_OK, Qt::LeftButton);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    // The error text is the file path, ": " and a reason.
    QVERIFY(records.first().text.startsWith(UComon::fileSetAccess + ": "));
    QVERIFY(m_dialog->isVisible());
    // Column 12 is Mnemonic. The typed row survives the failed save.
    QCOMPARE(cell(m_dialog->ACG_Modbus_Read, 1, 12), QString("first"));
}

void TstSetAccess::reopeningRoundTripsTheFile()
{
    AccessTable table;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < 2; ++i) {
            AccessRow row;
            // Every field gets a leading space plus its attribute name and row index, so trimming
            // or field swaps would change the bytes.
            for (AccessField f : accessFields(list))
                row.field(f) = QStringLiteral(" %1 %2").arg(accessAttribute(f)).arg(i);
            // Rows are disabled, which keeps OK's range checks off their text values, as the
            // disabled row in okRefusesTheFirstFailure shows.
            row.Enable = "N";
            // A non-empty Slave ID, here 1 and 2, keeps each row in the saved list.
            row.SlaveId = QString::number(i + 1);
            table.rows(list).append(row);
        }
    }
    // The cleared attributes check that an empty check box text reloads as empty and is saved
    // unchanged.
    table.read[1].Swap.clear();
    table.write[0].ForceF16.clear();
    QString error;
    QVERIFY(saveAccessFile(UComon::fileSetAccess, table, &error));
    const QByteArray before = File_Bytes(UComon::fileSetAccess);
    showDialog();
    // Index 9 of rowCells is Swap. read[1] had it cleared, and it shows empty rather than a
    // default.
    QCOMPARE(rowCells(m_dialog->ACG_Modbus_Read, 2).at(9), QString());
    QTest::mouseClick(m_dialog->Btn_OK, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());
    // Load and save without edits must reproduce the file exactly.
    QCOMPARE(File_Bytes(UComon::fileSetAccess), before);
}

void TstSetAccess::malformedFileReportsAndKeepsTheRowsBeforeIt()
{
    // The second row has only Slave_ID. The first row omits Swap and Swap_Word.
    QVERIFY(Write_Bytes(UComon::fileSetAccess,
                       "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" "
                       "Type=\"Input Register\" Address=\"0\" NPoint=\"1\" PollTime=\"10\" "
                       "MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"kept\"/><row Slave_ID=\"2\"/>"
                       "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>"));
    showDialog();
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY(records.first().text.contains(UComon::fileSetAccess));
    QVERIFY(records.first().text.contains("row 2 of Modbus_Read lacks the attribute Type"));
    // The row before the malformed one is kept.
    QCOMPARE(cell(m_dialog->ACG_Modbus_Read, 1, 12), QString("kept"));
    QCOMPARE(cell(m_dialog->ACG_Modbus_Read, 1, 10), QString("N"));  // Swap default
    // The malformed row adds nothing, so row 2 stays blank.
    QCOMPARE(cell(m_dialog->ACG_Modbus_Read, 2, 2), QString());
    QVERIFY(m_dialog->isVisible());
}

void TstSetAccess::fileWithMoreThan512RowsWarns()
{
    QByteArray bytes = "<EtherNetIP_to_Modbus><Modbus_Read>";
    // Writes 515 rows whose Slave ID equals their position.
    for (int i = 1; i <= 515; ++i)
        bytes += QStringLiteral("<row Slave_ID=\"%1\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" "
                                "MaxError=\"\" Position=\"\" Bit=\"\" Mnemonic=\"\"/>").arg(i).toUtf8();
    bytes += "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
    QVERIFY(Write_Bytes(UComon::fileSetAccess, bytes));
    showDialog();
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Warning);
    QVERIFY(records.first().text.contains("saving will drop the rest"));
    // Rows are loaded up to the grid's 512.
    QCOMPARE(cell(m_dialog->ACG_Modbus_Read, 512, 2), QString("512"));
}

void TstSetAccess::insertAtRowOne()
{
    showDialog();
    QTableView *grid = m_dialog->ACG_Modbus_Read;
    // Numbers every row's Slave ID by its row and clears row 1's Enable, so the shift can be
    // traced.
    for (int row = 1; row <= 512; ++row)
        grid->model()->setData(grid->model()->index(row - 1, 2), QString::number(row));
    grid->model()->setData(grid->model()->index(0, 1), "N");
    // Selects row 1, the case without a question.
    clickCell(grid, 1, 5);
    QTest::mouseClick(m_dialog->Btn_InsRow, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());  // no question
    // Holds 12 content cells with only Enable "Y", a fresh read row.
    QStringList blank(12);
    blank[0] = "Y";
    QCOMPARE(rowCells(grid, 1), blank);
    // Old row 1 moved to row 2 with its Slave ID 1 and Enable "N".
    QCOMPARE(cell(grid, 2, 2), QString("1"));
    QCOMPARE(cell(grid, 2, 1), QString("N"));
    QCOMPARE(cell(grid, 512, 2), QString("511"));  // the former row 512 is lost
    // The N column still numbers the last row 512.
    QCOMPARE(cell(grid, 512, 0), QString("512"));
}

void TstSetAccess::deleteAtRow512AsksFirst()
{
    showDialog();
    m_dialog->PageControl1->setCurrentIndex(1);
    QTableView *grid = m_dialog->ACG_Modbus_Write;
    setRow(grid, 511, ValidWrite);
    // Rows 511 and 512 hold the same content, so a wrong target would show.
    setRow(grid, 512, ValidWrite);
    clickCell(grid, 512, 3);

    // No answer is queued, so the question gets No.
    QTest::mouseClick(m_dialog->Btn_DelRow, Qt::LeftButton);  // answered No
    QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().buttons, Buttons::YesNo);
    QCOMPARE(records.first().text, QString("Are you sure to delete the Row number 512"));
    // No keeps row 512 as it was.
    QCOMPARE(rowCells(grid, 512), ValidWrite);

    MessageService::queueAnswer(Answer::Yes);
    QTest::mouseClick(m_dialog->Btn_DelRow, Qt::LeftButton);
    // A deleted last row is all empty, unlike a fresh row with Enable "Y".
    QCOMPARE(rowCells(grid, 512), QStringList(14));  // Enable emptied too
    QCOMPARE(rowCells(grid, 511), ValidWrite);
    // The read grid is untouched.
    QCOMPARE(rowCells(m_dialog->ACG_Modbus_Read, 512).first(), QString("Y"));
}

void TstSetAccess::pasteRules()
{
    showDialog();
    QTableView *read = m_dialog->ACG_Modbus_Read;
    setRow(read, 1, ValidRead);
    setRow(read, 2, ValidRead);
    // Marks row 2's Mnemonic so an unwanted overwrite would show.
    read->model()->setData(read->model()->index(1, 12), "old");

    // Paste without a copy.
    clickCell(read, 2, 2);
    // Nothing has been copied since the dialog opened.
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(MessageService::takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));

    clickCell(read, 1, 4);
    QTest::mouseClick(m_dialog->Btn_CopyRow, Qt::LeftButton);
    // Copy stores the 12 content cells of row 1 in UComon::rowClipboard.
    QCOMPARE(UComon::rowClipboard, ValidRead);

    // Over a used row: asks, No keeps it, Yes overwrites.
    clickCell(read, 2, 2);
    // With no answer queued, the overwrite question is answered No.
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Question);
    QCOMPARE(records.first().text, QString("Row Already used. Do you want to overwrite the values?"));
    QCOMPARE(cell(read, 2, 12), QString("old"));
    MessageService::queueAnswer(Answer::Yes);
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    // The question is asked again, and this time Yes overwrites.
    QCOMPARE(MessageService::takeRecords().size(), 1);
    QCOMPARE(rowCells(read, 2), ValidRead);

    // Over a row whose only content is check boxes: no question.
    read->model()->setData(read->model()->index(2, 10), "Y");
    read->model()->setData(read->model()->index(2, 11), "N");
    clickCell(read, 3, 5);
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());
    QCOMPARE(rowCells(read, 3), ValidRead);

    // The copy came from the read grid: the write grid refuses it.
    m_dialog->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(MessageService::takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));

    // A clipboard of another shape.
    m_dialog->PageControl1->setCurrentIndex(0);
    // A two-item clipboard does not match the read grid's 12 cells, which gives a different error
    // text.
    UComon::rowClipboard = QStringList{"Y", "1"};
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(MessageService::takeRecords().first().text,
             QString("Error in the Copy values!!! Copy a valid row before Paste it"));

    // After reopening, the clipboard is kept but a new copy is needed.
    UComon::rowClipboard = ValidRead;
    // Reopening keeps the global clipboard but forgets the copy made in the previous showing.
    m_dialog->reject();
    showDialog();
    QCOMPARE(UComon::rowClipboard, ValidRead);
    clickCell(read, 4, 2);
    QTest::mouseClick(m_dialog->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(MessageService::takeRecords().first().text, QString("Error!!! Copy a valid row before Paste it"));
    // The refused paste leaves row 4 empty.
    QCOMPARE(cell(read, 4, 2), QString());
}

void TstSetAccess::exportWritesTheShownGrid()
{
    showDialog();
    QTableView *read = m_dialog->ACG_Modbus_Read;
    setRow(read, 1, ValidRead);
    // Row 2 has a blank-looking Slave ID of two spaces, which still counts as filled, and a
    // non-ASCII mnemonic.
    setRow(read, 2, {"N", "  ", "Coil Status", "1", "2", "3", "4", "5", "6", "Y", "N", QString::fromUtf8("café €")});
    setRow(read, 4, ValidRead);  // after the first empty Slave ID

    const QString path = UComon::pathProject + "/table";
    MessageService::queueSaveFileName(path);  // typed without extension
    QTest::mouseClick(m_dialog->Btn_Export_CSV, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());
    // The expected file has a header without N and ';' after every cell including the last, with
    // CRLF line ends. It holds rows 1 and 2 only, and é and € appear as single Windows-1252 bytes.
    QCOMPARE(File_Bytes(path + ".csv"),
             QByteArray("Enable;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Swap;Swap Word;Mnemonic;\r\n"
                        "Y;1;Holding Register;0;10;1000;3;0;;N;;first;\r\n"
                        "N;  ;Coil Status;1;2;3;4;5;6;Y;N;caf\xE9 \x80;\r\n"));

    // An empty write grid gives its titles only.
    m_dialog->PageControl1->setCurrentIndex(1);
    // Row 1 holds only a cleared Enable and no Slave ID, so the export has no data rows.
    m_dialog->ACG_Modbus_Write->model()->setData(m_dialog->ACG_Modbus_Write->model()->index(0, 1), "N");
    // A name that already ends in .csv is used as given.
    MessageService::queueSaveFileName(UComon::pathProject + "/write.csv");
    QTest::mouseClick(m_dialog->Btn_Export_CSV, Qt::LeftButton);
    QCOMPARE(File_Bytes(UComon::pathProject + "/write.csv"),
             QByteArray("Enable;Slave ID;Type;Address;NPoint;Poll Time;On Change;Max Error;Position;"
                        "Start Bit;Swap;Swap Word;Force F16;Mnemonic;\r\n"));

    // Cancelled dialog: nothing written; unwritable place: the reason is shown.
    QTest::mouseClick(m_dialog->Btn_Export_CSV, Qt::LeftButton);
    QVERIFY(MessageService::takeRecords().isEmpty());
    // The folder does not exist, so writing fails and the error text starts with the path.
    MessageService::queueSaveFileName(UComon::pathProject + "/none/x.csv");
    QTest::mouseClick(m_dialog->Btn_Export_CSV, Qt::LeftButton);
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, Icon::Error);
    QVERIFY(records.first().text.startsWith(UComon::pathProject + "/none/x.csv: "));
    QVERIFY(m_dialog->isVisible());
}

void TstSetAccess::exportAsksBeforeOverwriting()
{
    showDialog();
    setRow(m_dialog->ACG_Modbus_Read, 1, ValidRead);
    const QString path = UComon::pathProject + "/t.csv";
    // Each pass rewrites "old" and queues the file name and answer. Only Yes replaces the file; No
    // and Cancel both keep it.
    for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        QVERIFY(Write_Bytes(path, "old"));
        MessageService::queueSaveFileName(path);
        MessageService::queueAnswer(answer);
        QTest::mouseClick(m_dialog->Btn_Export_CSV, Qt::LeftButton);
        const QList<MessageService::Record> records = MessageService::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().icon, Icon::Question);
        QCOMPARE(records.first().buttons, Buttons::YesNoCancel);
        QCOMPARE(records.first().text, QString("File already exists. Do you want to overwrite?"));
        QCOMPARE(File_Bytes(path) == "old", answer != Answer::Yes);
    }
}

QTEST_MAIN(TstSetAccess)
#include "tst_setaccess.moc"
