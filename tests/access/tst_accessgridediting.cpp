// The spreadsheet side of Set Modbus Access: the row numbers that stay while
// the grid scrolls, block copy and paste through the system clipboard, undo
// and redo, clearing, filling down, the row buttons on several rows, the
// import, and a refused OK that leads to the failing cells.
#include "AccessGridCells.h"
#include "AccessTestFiles.h"
#include "PaintCounter.h"
#include "TestContext.h"
#include "access/AccessCheck.h"
#include "access/AccessCsv.h"
#include "access/AccessFile.h"
#include "access/ui/AccessGridModel.h"
#include "access/ui/AccessTableDialog.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Answer = MessageService::Answer;

namespace {

// Grid columns of the read list.
constexpr int Enable = 1, SlaveId = 2, Type = 3, Address = 4, NPoint = 5, Position = 8, Swap = 10,
              SwapWord = 11, Mnemonic = 12;


// Selects rows top to bottom, columns left to right, as a drag would.
void selectBlock(QTableView *grid, int top, int left, int bottom, int right)
{
    // Rows are 1-based as on screen, so row - 1 is the model row, while columns are model columns
    // as they stand, column 0 being the one under the row numbers. For example, selectBlock(grid,
    // 2, SlaveId, 3, Type) selects model rows 1 and 2 in columns 2 and 3, which is four cells.
    const QModelIndex topLeft = grid->model()->index(top - 1, left);
    // NoUpdate moves the current cell to the top-left corner without touching the selection. The
    // ClearAndSelect that follows then alone decides what is selected, and it drops any earlier
    // selection.
    grid->selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(topLeft, grid->model()->index(bottom - 1, right)),
                                   QItemSelectionModel::ClearAndSelect);
}

void clickCell(QTableView *grid, int row, int column)
{
    // As in selectBlock, the row is 1-based and the column is a model column.
    const QModelIndex index = grid->model()->index(row - 1, column);
    // The cell is scrolled into view first, because visualRect of a cell outside the viewport
    // would give a point the click cannot reach.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

QTableView *numberColumn(const QTableView *grid)
{
    // This returns null when the grid has no child of that name. numberColumnStaysWhileScrolling
    // checks for that, and the other callers use the result directly.
    return grid->findChild<QTableView *>("NumberColumn");
}

void clickNumber(QTableView *grid, int row, Qt::KeyboardModifiers modifiers = {})
{
    // The number column shares the grid's model, which numberColumnStaysWhileScrolling checks, so
    // model row row - 1 here is the same row as in the grid.
    QTableView *numbers = numberColumn(grid);
    const QModelIndex index = numbers->model()->index(row - 1, 0);
    numbers->scrollTo(index);
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, modifiers, numbers->visualRect(index).center());
}

// Control is the default because most shortcuts used here (C, V, Z, Y, D) are Ctrl chords. Delete
// and the redo with Shift pass their modifiers explicitly.
void key(QTableView *grid, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(grid, k, modifiers);
}

}  // namespace

// Each private slot is a QTest test, and init and cleanup run around every one of them. Each test
// therefore gets a fresh program folder, a project named "P", an empty clipboard and a new dialog.
class TstAccessGridEditing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberColumnStaysWhileScrolling();
    void sizeIsKeptForTheRun();
    void copyPutsTheSelectedBlockOnTheClipboard();
    void pasteBlock_data();
    void pasteBlock();
    void copiedBlockPastesBack();
    void undoRestoresEveryChange_data();
    void undoRestoresEveryChange();
    void undoAfterImport();
    void undoHistoryEndsWithTheShowing();
    void deleteAndFillDown_data();
    void deleteAndFillDown();
    void rowButtonsActOnEverySelectedRow();
    void failedCheckShowsTheCellOnItsTab();
    void failedCheckOpensTheWriteListNeverShown();
    void activationRepaintsNothing();
    void selectRequestAndEditSignal();

private:
    void showDialog();
    // This takes the recorded message boxes and empties the record, so each check sees only the
    // messages of the steps since the last call.
    QList<MessageService::Record> takeRecords() { return m_test->messages.takeRecords(); }
    QTableView *readGrid() const { return grid("ACG_Modbus_Read"); }
    // This goes through writeGridOf, not grid(). failedCheckOpensTheWriteListNeverShown finds no
    // grid named ACG_Modbus_Write until the dialog switches to the write tab.
    QTableView *writeGrid() const { return writeGridOf(m_dialog.get()); }
    QTableView *grid(const char *name) const;
    QTabWidget *tabs() const { return m_dialog->findChild<QTabWidget *>("PageControl1"); }
    // The button is clicked with the mouse, as a user would, so any question the dialog asks is
    // answered from the answers queued on m_test->messages.
    void click(const char *name) { QTest::mouseClick(m_dialog->findChild<FlatButton *>(name), Qt::LeftButton); }
    // Read rows 1 to 4 filled, each with its own Slave ID and Mnemonic.
    void fillFourReadRows();

    // This temporary folder lives as long as the test object, and init rebuilds the program root
    // inside it for every test.
    QTemporaryDir m_dir;
    std::unique_ptr<TestContext> m_test;
    // The dialog is built from m_test's context, and cleanup destroys it before that context.
    std::unique_ptr<AccessTableDialog> m_dialog;
    QString m_projectFolder;
    QString m_accessFile;
};

void TstAccessGridEditing::init()
{
    // The program root sits under the temporary folder, so nothing outside it is written.
    const QString root = m_dir.path() + "/program";
    // Removing the root first keeps files from an earlier test out of the next one, such as the
    // access files written by undoHistoryEndsWithTheShowing and
    // failedCheckOpensTheWriteListNeverShown.
    QDir(root).removeRecursively();
    m_test = std::make_unique<TestContext>(root);
    const Project project = m_test->session.projectNamed("P");
    // The project folder is made before openProject is called on it.
    QVERIFY(QDir().mkpath(project.folder()));
    m_test->openProject(project.folder());
    m_projectFolder = project.folder();
    m_accessFile = project.accessFile();
    // The dialog is made on the opened project's context. Tests that write the access file do so
    // before the first showDialog, which expects the dialog to pick that file up.
    m_dialog = std::make_unique<AccessTableDialog>(m_test->context());
    // The clipboard is emptied so a block copied by one test is never pasted by another.
    QGuiApplication::clipboard()->clear();
}

void TstAccessGridEditing::cleanup()
{
    m_dialog.reset();
    m_test.reset();
}

void TstAccessGridEditing::showDialog()
{
    m_dialog->show();
    // Making the dialog the active window lets key clicks reach the focused grid. Waiting for
    // exposure gives widgets real geometry before any visualRect is used for a click.
    QApplication::setActiveWindow(m_dialog.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

QTableView *TstAccessGridEditing::grid(const char *name) const
{
    auto *view = m_dialog->findChild<QTableView *>(QLatin1String(name));
    // Q_ASSERT only works in debug builds, where a wrong name stops the run here rather than at
    // the first use of the view.
    Q_ASSERT(view);
    return view;
}

void TstAccessGridEditing::fillFourReadRows()
{
    // Each row gets its own values: row 3, for example, gets Slave ID "3" and Mnemonic "m3". The
    // cell list starts at Enable (grid column 1), so list index i is grid column i + 1, hence
    // SlaveId - 1 and Mnemonic - 1.
    for (int row = 1; row <= 4; ++row) {
        QStringList cells = ValidRead;
        cells[SlaveId - 1] = QString::number(row);
        cells[Mnemonic - 1] = QStringLiteral("m%1").arg(row);
        setRow(readGrid(), row, cells);
    }
}

void TstAccessGridEditing::numberColumnStaysWhileScrolling()
{
    showDialog();
    QTableView *grid = readGrid();
    QTableView *numbers = numberColumn(grid);
    QVERIFY(numbers);
    QVERIFY(numbers->isVisible());
    // The number column is a second view on the grid's own model, which is why its rows can follow
    // the grid's rows.
    QCOMPARE(numbers->model(), grid->model());
    // The number column is 40 pixels wide. Further down, the test expects column Enable to start
    // at x >= 40 when brought into view, so the column is not hidden under the numbers.
    QCOMPARE(numbers->width(), 40);
    QCOMPARE(numbers->horizontalHeader()->height(), grid->horizontalHeader()->height());
    QCOMPARE(numbers->model()->headerData(0, Qt::Horizontal).toString(), QString("N"));

    // Scrolled to the last column, the grid's own column 0 is gone from the
    // view; the numbers stay over its left edge, on the same rows.
    grid->scrollTo(grid->model()->index(300, Mnemonic));
    // Model row 300 is grid row 301, so scrolling to it moves the view both right and down.
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    // A negative viewport position means column 0 has scrolled off the left edge.
    QVERIFY(grid->columnViewportPosition(0) < 0);
    // The numbers sit just inside the grid's frame, at its top-left corner. They do not move with
    // column 0, so they stay in place while the columns scroll under them.
    QCOMPARE(numbers->geometry().topLeft(), QPoint(grid->frameWidth(), grid->frameWidth()));
    QCOMPARE(numbers->rowAt(0), grid->rowAt(0));
    // The top row shown is not the first one, because the grid scrolled down toward row 301, and
    // both views agree on it.
    QVERIFY(numbers->rowAt(0) > 0);

    // Back at a cell of column 1: it is not left under the numbers.
    clickCell(grid, 301, Enable);
    // Clicking Enable on row 301 scrolls back left far enough that the cell starts right of the
    // 40-pixel number column.
    QVERIFY(grid->columnViewportPosition(Enable) >= 40);
    QCOMPARE(numbers->rowAt(0), grid->rowAt(0));

    // Left of column 1 the cursor does not go.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Left);
    // Left from Enable keeps the cursor on Enable, so column 0 never becomes current.
    QCOMPARE(grid->currentIndex().column(), Enable);

    // A number selects its row; Shift extends it over the rows between.
    clickNumber(grid, 5);
    // Number 5 makes model row 4 current.
    QCOMPARE(grid->currentIndex().row(), 4);
    // A whole row counts 12 cells, Enable through Mnemonic (columns 1 to 12). Column 0 is not part
    // of the selection.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 12);
    clickNumber(grid, 7, Qt::ShiftModifier);
    // Shift from number 5 to number 7 selects three rows, 3 × 12 = 36 cells.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 36);
    QVERIFY(grid->selectionModel()->isSelected(grid->model()->index(6, Mnemonic)));
    // Model row 6 is grid row 7, the last one selected, and model row 7 (grid row 8) lies outside
    // the selection.
    QVERIFY(!grid->selectionModel()->isSelected(grid->model()->index(7, Enable)));
}

void TstAccessGridEditing::sizeIsKeptForTheRun()
{
    showDialog();
    m_dialog->resize(700, 500);
    // reject only hides the same dialog object, and showing it again is expected to keep the size
    // set before.
    m_dialog->reject();
    showDialog();
    QCOMPARE(m_dialog->size(), QSize(700, 500));
}

void TstAccessGridEditing::copyPutsTheSelectedBlockOnTheClipboard()
{
    showDialog();
    QTableView *grid = readGrid();
    // Row 2 carries a Mnemonic with a tab and quotes, and row 3 one with a line break, to test
    // quoting. Row 3 also leaves Type blank.
    setRow(grid, 2, {"N", "7", "Coil Status", "1", "2", "3", "4", "5", "6", "", "Y", "tab\there \"q\""});
    setRow(grid, 3, {"Y", "8", "", "", "", "", "", "", "", "x", "", "line\nbreak"});
    selectBlock(grid, 2, SlaveId, 3, Type);
    key(grid, Qt::Key_C);
    // Cells are split by tabs and every row ends with a newline, even the last. The blank Type of
    // row 3 leaves "8\t" with nothing after the tab.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("7\tCoil Status\n8\t\n"));

    // Check boxes as shown, a text with tabs or quotes quoted.
    selectBlock(grid, 2, Swap, 3, Mnemonic);
    key(grid, Qt::Key_C);
    // Row 2's blank Swap and row 3's "x" in Swap both copy as "N", as the check boxes show them.
    // The tab-and-quote text is wrapped in quotes with each quote doubled, and the line break
    // stays inside its quotes.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("N\tY\t\"tab\there \"\"q\"\"\"\nN\tN\t\"line\nbreak\"\n"));

    // No selection: the current cell.
    grid->selectionModel()->clearSelection();
    // With nothing selected, the copy takes the current cell, which is row 2's Enable, set to "N"
    // above.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(1, Enable), QItemSelectionModel::NoUpdate);
    key(grid, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("N\n"));
}

void TstAccessGridEditing::pasteBlock_data()
{
    // At row 2 (the current cell's row) of the read grid, rows 1 to 4
    // filled; expected: "row:column:text" cells after the paste, or the
    // one message of a refusal (then nothing changes).
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("refusal");
    // The block has CR LF line ends. " Coil Status " loses its spaces and "holding register" takes
    // the list's casing. "$10" is kept as typed in Address, and row 4, below the block, keeps
    // Slave ID 4.
    QTest::newRow("spreadsheet block, CR LF")
        << "5\tholding register\t100\r\n6\t Coil Status \t$10\r\n" << SlaveId
        << QStringList{"2:2:5", "2:3:Holding Register", "2:4:100", "3:2:6", "3:3:Coil Status", "3:4:$10",
                       "4:2:4"}
        << QString();
    // The paste starts at column 9 (Swap - 1). Lower-case "y" becomes "Y" and an empty check box
    // cell becomes "N", while the empty cell in column 9 stays empty. The last line has no newline
    // and still pastes.
    QTest::newRow("check boxes and lists") << "7\ty\t\r\n\tN\tY" << Swap - 1
                                           << QStringList{"2:9:7", "2:10:Y", "2:11:N", "3:9:", "3:10:N", "3:11:Y"}
                                           << QString();
    // Quoted cells keep their tab, undoubled quotes and line break. The two cells fill rows 2 and
    // 3, and row 4 keeps "m4".
    QTest::newRow("quoted cells") << "\"say \"\"hi\"\"\ttab\"\n\"two\nlines\"\n" << Mnemonic
                                  << QStringList{"2:12:say \"hi\"\ttab", "3:12:two\nlines", "4:12:m4"} << QString();
    // A short line writes only the cells it has, so row 2 gets Slave ID 9 and keeps its Type.
    QTest::newRow("ragged rows") << "9\n10\tInput Status\n" << SlaveId
                                 << QStringList{"2:2:9", "2:3:Holding Register", "3:2:10", "3:3:Input Status"}
                                 << QString();
    // A refusal names the grid row where the bad cell would land. Here the first line lands on row
    // 2.
    QTest::newRow("type not in the list") << "5\tHolding\n" << SlaveId << QStringList()
                                          << "Row 2, column Type: \"Holding\" does not fit that column. Nothing "
                                             "was pasted.";
    // The second line of the block lands on row 3, so "512" is reported there.
    QTest::newRow("position past the area") << "0\n512\n" << Position << QStringList()
                                            << "Row 3, column Position: \"512\" does not fit that column. "
                                               "Nothing was pasted.";
    // The second line starts at Address, so its second cell "4x" falls into NPoint on row 3.
    QTest::newRow("text in a number column") << "1\t2\n3\t4x\n" << Address << QStringList()
                                             << "Row 3, column NPoint: \"4x\" does not fit that column. Nothing "
                                                "was pasted.";
    QTest::newRow("check box not Y or N") << "yes\n" << Enable << QStringList()
                                          << "Row 2, column Enable: \"yes\" does not fit that column. Nothing "
                                             "was pasted.";
    // Two columns starting at Mnemonic, the last column, go past the grid's right edge.
    QTest::newRow("wider than the grid") << "a\tb\n" << Mnemonic << QStringList()
                                         << "A block of 1 rows and 2 columns does not fit from row 2, column "
                                            "Mnemonic. Nothing was pasted.";
}

void TstAccessGridEditing::pasteBlock()
{
    QFETCH(QString, clipboard);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QFETCH(QString, refusal);
    showDialog();
    fillFourReadRows();
    QTableView *grid = readGrid();
    const AccessTable before = m_dialog->currentTable();
    // Model row 1 is grid row 2, the row from which the expected cells are counted.
    grid->setCurrentIndex(grid->model()->index(1, column));
    QGuiApplication::clipboard()->setText(clipboard);
    key(grid, Qt::Key_V);

    const QList<MessageService::Record> records = takeRecords();
    if (!refusal.isEmpty()) {
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().icon, MessageService::Icon::Error);
        QCOMPARE(records.first().text, refusal);
        // After a refusal the table is exactly as before, so the block is checked as a whole
        // before any cell is written.
        QCOMPARE(m_dialog->currentTable(), before);
        // Not an undo step: Ctrl+Z takes back the last cell filled before.
        key(grid, Qt::Key_Z);
        QCOMPARE(cell(grid, 4, Mnemonic), QString());
        QCOMPARE(cell(grid, 4, SlaveId), QString("4"));
        return;
    } else {
        // If a message was recorded, the first message's text is printed as the failure.
        QVERIFY2(records.isEmpty(), qPrintable(records.value(0).text));
    }
    for (const QString &e : expected) {
        const QStringList parts = e.split(':');
        // Joining the rest back with ':' keeps any colon that belongs to the cell text itself.
        QCOMPARE(cell(grid, parts.at(0).toInt(), parts.at(1).toInt()), parts.mid(2).join(':'));
    }
    // One paste, one undo step.
    const AccessTable after = m_dialog->currentTable();
    // Ctrl+Z brings back the whole table from before the paste, not just one cell, and Ctrl+Y
    // redoes it.
    key(grid, Qt::Key_Z);
    QCOMPARE(m_dialog->currentTable(), before);
    key(grid, Qt::Key_Y);
    QCOMPARE(m_dialog->currentTable(), after);
}

void TstAccessGridEditing::copiedBlockPastesBack()
{
    showDialog();
    // Index 1 is the write tab. It is shown before writeGrid is used.
    tabs()->setCurrentIndex(1);
    QTableView *grid = writeGrid();
    setRow(grid, 1, ValidWrite);
    setRow(grid, 2, ValidWrite);
    // Model row 1 (grid row 2) column 14 gets a text that needs quoting when copied.
    grid->model()->setData(grid->model()->index(1, 14), "two\nlines; \"quoted\"\ttab");
    // Rows 1 and 2 over columns 1 to 14 make 2 × 14 = 28 cells.
    selectBlock(grid, 1, 1, 2, 14);
    key(grid, Qt::Key_C);
    // Model row 10 is grid row 11, so the block lands on rows 11 and 12.
    grid->setCurrentIndex(grid->model()->index(10, 1));
    key(grid, Qt::Key_V);
    QVERIFY(takeRecords().isEmpty());
    // Blank check boxes come back cleared ("N"), as they were shown.
    QStringList expected = ValidWrite;
    for (int c : {10, 11, 12})  // Swap, Swap Word, Force F16 of the write grid
        expected[c] = "N";
    QCOMPARE(rowCells(grid, 11), expected);
    QCOMPARE(cell(grid, 12, 14), QString("two\nlines; \"quoted\"\ttab"));
    // The pasted block is selected.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 28);

    // One cell pasted over a selection fills every cell of it.
    selectBlock(grid, 1, 3, 1, 3);
    key(grid, Qt::Key_C);
    // A single copied cell pasted over three selected cells is repeated into each, and row 23,
    // below the selection, stays blank.
    selectBlock(grid, 20, 3, 22, 3);
    key(grid, Qt::Key_V);
    QVERIFY(takeRecords().isEmpty());
    for (int row = 20; row <= 22; ++row)
        QCOMPARE(cell(grid, row, 3), QString("Coil Status"));
    QCOMPARE(cell(grid, 23, 3), QString());
}

void TstAccessGridEditing::undoRestoresEveryChange_data()
{
    QTest::addColumn<QString>("action");
    // Each row name picks the matching branch in undoRestoresEveryChange.
    for (const char *action : {"type into a cell", "tick a check box", "delete rows", "insert rows", "clear cells",
                               "fill down", "paste row button", "paste block"})
        QTest::newRow(action) << QString(action);
}

void TstAccessGridEditing::undoRestoresEveryChange()
{
    QFETCH(QString, action);
    showDialog();
    fillFourReadRows();
    // The setup leaves undo steps of its own, and the second Ctrl+Z below relies on that.
    setRow(writeGrid(), 1, ValidWrite);
    QTableView *grid = readGrid();
    const AccessTable before = m_dialog->currentTable();

    if (action == "type into a cell") {
        clickCell(grid, 3, Mnemonic);
        // Typing a letter on the clicked cell opens a QLineEdit inside the viewport, and Return
        // commits it. QTRY waits for the committed text to appear.
        QTest::keyClick(grid, 'x');
        auto *line = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(cell(grid, 3, Mnemonic), QString("x"));
    } else if (action == "tick a check box") {
        // A single click on an Enable cell is expected to change the table.
        clickCell(grid, 2, Enable);
    } else if (action == "delete rows") {
        selectBlock(grid, 1, SlaveId, 2, Type);
        // The delete asks for confirmation, and the queued Yes answers it.
        m_test->messages.queueAnswer(Answer::Yes);
        click("Btn_DelRow");
    } else if (action == "insert rows") {
        selectBlock(grid, 2, Type, 4, Type);
        // Type is selected on rows 2 to 4, so the insert acts on all three rows.
        click("Btn_InsRow");
    } else if (action == "clear cells") {
        selectBlock(grid, 1, Enable, 4, Mnemonic);
        key(grid, Qt::Key_Delete, Qt::NoModifier);
    } else if (action == "fill down") {
        selectBlock(grid, 1, SlaveId, 4, Mnemonic);
        // Ctrl+D fills rows 2 to 4 from row 1 across Slave ID to Mnemonic.
        key(grid, Qt::Key_D);
    } else if (action == "paste row button") {
        clickCell(grid, 1, Type);
        click("Btn_CopyRow");
        clickCell(grid, 4, Type);
        // Pasting row 1 over row 4 asks a question, answered Yes here.
        m_test->messages.queueAnswer(Answer::Yes);
        click("Btn_PasteRow");
    } else if (action == "paste block") {
        QGuiApplication::clipboard()->setText("9\tInput Register\n");
        clickCell(grid, 4, SlaveId);
        key(grid, Qt::Key_V);
    }
    const AccessTable after = m_dialog->currentTable();
    // Each action must really change the table, or the undo checks below would pass on no change
    // at all.
    QVERIFY(after != before);

    grid->setFocus();
    // The trace runs as follows. Ctrl+Z gives back "before". A second Ctrl+Z takes back a setup
    // step. Ctrl+Shift+Z redoes only that step, giving back "before" again. Ctrl+Y then redoes the
    // action, giving "after".
    key(grid, Qt::Key_Z);
    QCOMPARE(m_dialog->currentTable(), before);
    key(grid, Qt::Key_Z);  // the rows filled by the test before it
    QVERIFY(m_dialog->currentTable() != before);
    key(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_dialog->currentTable(), before);
    key(grid, Qt::Key_Y);
    QCOMPARE(m_dialog->currentTable(), after);
    // The shading follows: the read list's length is what the rows say.
    const auto *model = static_cast<const AccessGridModel *>(grid->model());
    // After redo, the model's list length is expected to equal accessListLength of the read rows,
    // so the shading matches the rows restored.
    QCOMPARE(model->listLength(), int(accessListLength(after.read)));
}

void TstAccessGridEditing::undoAfterImport()
{
    showDialog();
    fillFourReadRows();
    const AccessTable before = m_dialog->currentTable();
    const QString csv = m_projectFolder + "/in.csv";
    // The CSV starts with a UTF-8 byte order mark. It has no Enable, Swap or Swap Word column, and
    // its quoted Mnemonic holds a comma.
    QVERIFY(writeBytes(csv, "\xEF\xBB\xBFSlave ID,Type,Address,NPoint,Poll Time,Max Error,Position,Start Bit,Mnemonic\r\n"
                            "7,Input Register,0,1,100,3,0,,\"a, b\"\r\n"));
    // The file chooser's answer is queued, so no file dialog waits for input.
    m_test->messages.queueOpenFileName(csv);
    bool chosen = false;
    // The zero timer fires once the event loop runs. The test expects that to happen inside the
    // modal preview opened by the import click, where the lambda presses Replace.
    QTimer::singleShot(0, this, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        QVERIFY(preview && preview != m_dialog.get());
        auto *replace = preview->findChild<FlatButton *>("Btn_Replace");
        QVERIFY(replace && replace->isEnabled());
        replace->click();
        chosen = true;
    });
    click("Btn_Import_CSV");
    QTRY_VERIFY(chosen);
    const QList<MessageService::Record> records = takeRecords();
    QVERIFY2(records.isEmpty(), qPrintable(records.value(0).text));
    QTableView *grid = readGrid();
    // Columns the CSV lacks read as in a blank row: Enable "Y", and Swap and Swap Word "N". The
    // empty Start Bit stays empty, and "a, b" keeps its comma.
    QCOMPARE(rowCells(grid, 1), (QStringList{"Y", "7", "Input Register", "0", "1", "100", "3", "0", "", "N", "N",
                                             "a, b"}));
    // With Replace, the four filled rows are gone, and row 2 is empty.
    QCOMPARE(cell(grid, 2, SlaveId), QString());
    const AccessTable after = m_dialog->currentTable();

    grid->setFocus();
    // The whole import is a single undo step, taken back and redone by one key each.
    key(grid, Qt::Key_Z);
    QCOMPARE(m_dialog->currentTable(), before);
    key(grid, Qt::Key_Y);
    QCOMPARE(m_dialog->currentTable(), after);
}

void TstAccessGridEditing::undoHistoryEndsWithTheShowing()
{
    // This access file holds empty read and write lists, and the second showing loads it again.
    QVERIFY(writeBytes(m_accessFile, "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"));
    showDialog();
    fillFourReadRows();
    // The rows filled during the first showing are thrown away by reject; row 1's Slave ID is
    // blank after showing again.
    m_dialog->reject();
    showDialog();
    const AccessTable loaded = m_dialog->currentTable();
    // Ctrl+Z right after the new showing leaves the loaded table unchanged, so the edits of the
    // first showing are not in the history.
    key(readGrid(), Qt::Key_Z);
    QCOMPARE(m_dialog->currentTable(), loaded);
    QCOMPARE(cell(readGrid(), 1, SlaveId), QString());
}

void TstAccessGridEditing::deleteAndFillDown_data()
{
    // Rows 1 to 4 of the read grid filled (Slave ID = row, Mnemonic m<row>);
    // the selection "top,left,bottom,right", then the key.
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("expected");  // "row:column:text"
    // Clearing Enable and Slave ID on rows 2 and 3 leaves Enable reading "Y", as in a blank row,
    // and Slave ID blank. Type, outside the block, stays, and rows 1 and 4 keep their Slave IDs.
    QTest::newRow("Delete clears to blank cells")
        << QList<int>{2, Enable, 3, SlaveId} << int(Qt::Key_Delete)
        << QStringList{"2:1:Y", "2:2:", "3:1:Y", "3:2:", "2:3:Holding Register", "4:2:4", "1:2:1"};
    QTest::newRow("Delete on Mnemonic only") << QList<int>{1, Mnemonic, 4, Mnemonic} << int(Qt::Key_Delete)
                                             << QStringList{"1:12:", "4:12:", "4:2:4"};
    // Rows 3 and 4 take row 2's values in every selected column. Enable, outside the block, stays
    // "Y", row 1 is untouched, and row 5 stays blank.
    QTest::newRow("fill down from the first row")
        << QList<int>{2, SlaveId, 4, Mnemonic} << int(Qt::Key_D)
        << QStringList{"3:2:2", "4:2:2", "4:12:m2", "4:1:Y", "1:2:1", "5:2:"};
    // A block of one row copies from the row above, and only in its own column: Mnemonic becomes
    // "m2", while Slave ID stays "3".
    QTest::newRow("one row takes the row above") << QList<int>{3, Mnemonic, 3, Mnemonic} << int(Qt::Key_D)
                                                 << QStringList{"3:12:m2", "3:2:3", "4:12:m4"};
    // Row 1 has no row above it, so its value stays.
    QTest::newRow("first row alone: nothing") << QList<int>{1, SlaveId, 1, SlaveId} << int(Qt::Key_D)
                                              << QStringList{"1:2:1"};
}

void TstAccessGridEditing::deleteAndFillDown()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, key);
    QFETCH(QStringList, expected);
    showDialog();
    fillFourReadRows();
    QTableView *grid = readGrid();
    selectBlock(grid, selection.at(0), selection.at(1), selection.at(2), selection.at(3));
    grid->setFocus();
    // Only D is pressed with Ctrl; Delete is pressed alone.
    QTest::keyClick(grid, Qt::Key(key), key == Qt::Key_D ? Qt::ControlModifier : Qt::NoModifier);
    QVERIFY(takeRecords().isEmpty());
    for (const QString &e : expected) {
        const QStringList parts = e.split(':');
        QCOMPARE(cell(grid, parts.at(0).toInt(), parts.at(1).toInt()), parts.at(2));
    }
}

void TstAccessGridEditing::rowButtonsActOnEverySelectedRow()
{
    showDialog();
    fillFourReadRows();
    QTableView *grid = readGrid();

    // Rows 2 to 3 selected by their numbers: two blank rows go in above them.
    clickNumber(grid, 2);
    // Number 2, then Shift with number 3, selects whole rows 2 and 3.
    clickNumber(grid, 3, Qt::ShiftModifier);
    click("Btn_InsRow");
    QVERIFY(takeRecords().isEmpty());
    // A blank row as the grid shows it has 12 cells, all empty except Enable "Y".
    QStringList blank(12);
    blank[0] = "Y";
    QCOMPARE(rowCells(grid, 2), blank);
    QCOMPARE(rowCells(grid, 3), blank);
    // Old rows 2 to 4 moved down by two: old row 2 is now row 4, and old row 4 is row 6.
    QCOMPARE(cell(grid, 4, SlaveId), QString("2"));
    QCOMPARE(cell(grid, 6, SlaveId), QString("4"));

    // A block over rows 4 to 6 (any columns) deletes those rows, after one
    // question naming them.
    selectBlock(grid, 4, Type, 6, Address);
    click("Btn_DelRow");  // answered No
    QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    // The single question names the first and last row of the range.
    QCOMPARE(records.first().text, QString("Are you sure to delete the rows 4 to 6?"));
    // Answered No, the rows stay.
    QCOMPARE(cell(grid, 4, SlaveId), QString("2"));
    m_test->messages.queueAnswer(Answer::Yes);
    click("Btn_DelRow");
    // The same question is recorded again and answered Yes this time.
    QCOMPARE(takeRecords().size(), 1);
    QCOMPARE(cell(grid, 1, SlaveId), QString("1"));
    QCOMPARE(rowCells(grid, 2), blank);
    QCOMPARE(rowCells(grid, 3), blank);
    // Rows 4 to 6, which held the old rows 2 to 4, are gone. The two inserted blank rows stay at 2
    // and 3, and row 4 has no Slave ID.
    QCOMPARE(cell(grid, 4, SlaveId), QString());
    // At the end of the grid, the test expects row 509 to read as a blank row and row 510 to have
    // every cell empty, Enable included.
    QCOMPARE(rowCells(grid, 509), blank);
    QCOMPARE(rowCells(grid, 510), QStringList(12));  // emptied, Enable too
}

void TstAccessGridEditing::failedCheckShowsTheCellOnItsTab()
{
    showDialog();
    QTableView *read = readGrid();
    QTableView *write = writeGrid();
    setRow(read, 1, ValidRead);
    setRow(write, 1, ValidWrite);
    setRow(write, 2, ValidWrite);
    setRow(write, 3, ValidWrite);
    write->model()->setData(write->model()->index(0, 9), "600");  // Position past the area
    write->model()->setData(write->model()->index(2, 2), "300");  // Slave ID
    // The check starts from the read tab, so the switch to the write tab is what gets tested.
    QCOMPARE(tabs()->currentIndex(), 0);

    click("Btn_OK");
    QList<MessageService::Record> records = takeRecords();
    QCOMPARE(records.size(), 1);
    // The message box reports only the first failure, write row 1's Position.
    QCOMPARE(records.first().text, QString("Error row 1!! [Modbus Write] Position must be between 0 and 511"));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(tabs()->currentIndex(), 1);
    // The failing cell is current, is the only cell selected and lies within the viewport.
    QCOMPARE(write->currentIndex(), write->model()->index(0, 9));
    QCOMPARE(write->selectionModel()->selectedIndexes(), QModelIndexList{write->model()->index(0, 9)});
    QVERIFY(write->viewport()->rect().intersects(write->visualRect(write->currentIndex())));
    auto background = [](QTableView *grid, int row, int column) {
        return grid->model()->index(row - 1, column).data(Qt::BackgroundRole).value<QColor>();
    };
    // Both failing cells get the mark colour, and row 2's Position, which passes, does not.
    QCOMPARE(background(write, 1, 9), AccessGridModel::markColour());
    QCOMPARE(background(write, 3, 2), AccessGridModel::markColour());
    QVERIFY(background(write, 2, 9) != AccessGridModel::markColour());

    // The panel: every failing row, the messages of qx7240-cli check.
    auto *panel = m_dialog->findChild<QListWidget *>("LB_Check_Failures");
    QVERIFY(panel && panel->isVisible());
    // The failure panel sits below the tabs, not inside them.
    QVERIFY(panel->geometry().top() > tabs()->geometry().bottom());
    const AreaSizes sizes;
    QStringList cliLines;
    // The expected lines come from listAccessFailures with default AreaSizes on the dialog's
    // current table, one English message per failure.
    for (const AccessFailure &f : listAccessFailures(m_dialog->currentTable(), sizes))
        cliLines << failureEnglishMessage(f);
    QStringList shown;
    for (int i = 0; i < panel->count(); ++i)
        shown << panel->item(i)->text();
    QCOMPARE(shown, cliLines);
    // There are two lines, one per failing row: write row 1's Position and write row 3's Slave ID.
    QCOMPARE(shown.size(), 2);

    // Editing a marked cell drops its mark; the others stay.
    write->model()->setData(write->model()->index(0, 9), "0");
    QVERIFY(background(write, 1, 9) != AccessGridModel::markColour());
    QCOMPARE(background(write, 3, 2), AccessGridModel::markColour());

    // A double click on a line goes to its cell, from the other tab too.
    tabs()->setCurrentIndex(0);
    // Item 1 is the second failure, write row 3's Slave ID at model index (2, 2).
    const QRect line = panel->visualItemRect(panel->item(1));
    QTest::mousePress(panel->viewport(), Qt::LeftButton, {}, line.center());  // a double click starts with a press
    QTest::mouseDClick(panel->viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(write->currentIndex(), write->model()->index(2, 2));

    // A failure of the read list comes first: back to the read tab.
    read->model()->setData(read->model()->index(0, NPoint), "0");
    click("Btn_OK");
    records = takeRecords();
    QCOMPARE(records.first().text, QString("Error row 1!! [Modbus Read] NPoint must be between 1 and 125"));
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(read->currentIndex(), read->model()->index(0, NPoint));
    // Two lines again: the fixed Position is gone, and the new read failure comes first.
    QCOMPARE(panel->count(), 2);
    QVERIFY(panel->item(0)->text().contains("[Modbus Read]"));

    // The next showing starts without the panel and the marks.
    m_dialog->reject();
    showDialog();
    // After reject and a new showing, the panel is hidden and the marks are cleared.
    QVERIFY(!panel->isVisible());
    QVERIFY(background(write, 3, 2) != AccessGridModel::markColour());
}

// The write grid is made when its tab is first shown: a failure found
// there before the user ever opened it still selects and scrolls to its cell.
void TstAccessGridEditing::failedCheckOpensTheWriteListNeverShown()
{
    AccessRow row;
    row.enable = "N";
    row.slaveId = "2";
    row.type = "Coil Status";
    row.address = "16";
    row.nPoint = "8";
    row.pollTime = "500";
    row.maxError = "3";
    row.position = "0";
    AccessTable table;
    // All 300 rows are disabled copies except the last, which is enabled and given Position 600.
    table.write = QList<AccessRow>(300, row);
    table.write.last().enable = "Y";
    table.write.last().position = "600";  // past the area
    QString error;
    QVERIFY2(saveAccessFile(m_accessFile, table, &error), qPrintable(error));
    showDialog();
    // No write grid exists yet, because its tab has not been shown.
    QVERIFY(!m_dialog->findChild<QTableView *>("ACG_Modbus_Write"));

    click("Btn_OK");
    QCOMPARE(takeRecords().size(), 1);
    QCOMPARE(tabs()->currentIndex(), 1);
    auto *write = m_dialog->findChild<QTableView *>("ACG_Modbus_Write");
    QVERIFY(write && write->isVisible());
    // The only failure reported is the last row's Position: model row 299, column 9.
    QCOMPARE(write->currentIndex(), write->model()->index(299, 9));
    // Unlike the check with intersects elsewhere, here the whole cell must lie inside the
    // viewport.
    QVERIFY(write->viewport()->rect().contains(write->visualRect(write->currentIndex())));
    // Column 5 of that row shows the NPoint of 8 loaded from the file, so the grid holds the saved
    // rows.
    QCOMPARE(write->model()->index(299, 5).data().toString(), QString("8"));
}

// The window looks the same active or not: coming back to it repaints
// neither the grid, nor its titles, nor the tab bar that holds the focus.
void TstAccessGridEditing::activationRepaintsNothing()
{
    showDialog();
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Another window takes activation away from the dialog. The wait lets the repaints caused by
    // deactivation pass before any counting starts.
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!m_dialog->isActiveWindow());
    QTest::qWait(50);

    // The filter on each watched widget counts its paint events from this point on.
    PaintCounter counter;
    QTableView *grid = readGrid();
    const QList<QWidget *> watched{grid->viewport(), grid->horizontalHeader()->viewport(),
                                   numberColumn(grid)->viewport(), tabs()->tabBar()};
    for (QWidget *widget : watched)
        widget->installEventFilter(&counter);
    QApplication::setActiveWindow(m_dialog.get());
    QTRY_VERIFY(m_dialog->isActiveWindow());
    QTest::qWait(50);  // a repaint is posted; let it come
    QCOMPARE(counter.paints, 0);
}

void TstAccessGridEditing::selectRequestAndEditSignal()
{
    showDialog();
    // The spy counts tableEdited emissions from here on.
    QSignalSpy edited(m_dialog.get(), &AccessTableDialog::tableEdited);
    setRow(writeGrid(), 300, ValidWrite);
    // setRow on write row 300 emits tableEdited nine times, once for each cell whose value
    // changes.
    QCOMPARE(edited.size(), 9);  // Enable, the blank flags and Mnemonic change nothing
    QCOMPARE(m_dialog->currentTable().write.at(299).type, QString("Coil Status"));
    // Ctrl+Z pressed on the read grid takes back a write-grid edit, so both lists share one
    // history. It costs one more signal, and the test expects that row's bit to be empty
    // afterwards.
    key(readGrid(), Qt::Key_Z);
    QCOMPARE(edited.size(), 10);
    QCOMPARE(m_dialog->currentTable().write.at(299).bit, QString());

    // Request 299 counts from 0, so it is grid row 300 on the write tab.
    m_dialog->selectRequest(AccessList::Write, 299);
    QTableView *write = writeGrid();
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(write->currentIndex().row(), 299);
    // The whole write row is selected: 14 cells.
    QCOMPARE(write->selectionModel()->selectedIndexes().size(), 14);
    QVERIFY(write->viewport()->rect().intersects(write->visualRect(write->currentIndex())));
}

QTEST_MAIN(TstAccessGridEditing)
#include "tst_accessgridediting.moc"
