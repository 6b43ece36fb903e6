// Set Modbus Access with both lists full (2 x 512 rows): showing the dialog
// (fresh load from the files, first paint), pressing OK (checks and save),
// and the file writer and reader alone. Runs on the offscreen platform.
#include "FullAccessTable.h"
#include "TestContext.h"
#include "access/AccessCsv.h"
#include "access/AccessFile.h"
#include "access/ui/AccessTableDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/UiFont.h"
#include "foundation/AtomicFile.h"
#include "foundation/TextTable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A program folder with one project whose access file holds both full lists.
struct FullProject {
    QTemporaryDir dir;
    TestContext test{dir.path()};
    QString accessFile;

    FullProject()
    {
        const Project project = test.session.projectNamed(QStringLiteral("Bench"));
        QDir().mkpath(project.folder());
        test.openProject(project.folder());
        accessFile = project.accessFile();
        QString error;
        saveAccessFile(accessFile, fullAccessTable(), &error);
    }
};

void BM_ShowDialogFull(benchmark::State &state)
{
    FullProject project;
    AccessTableDialog dialog(project.test.context());
    for (auto _ : state) {
        dialog.show();  // blank grids, area sizes, load 2 x 512 rows
        dialog.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowDialogFull)->Unit(benchmark::kMillisecond);

void BM_OkSavesFull(benchmark::State &state)
{
    FullProject project;
    AccessTableDialog dialog(project.test.context());
    auto *ok = dialog.findChild<FlatButton *>(QStringLiteral("Btn_OK"));
    for (auto _ : state) {
        state.PauseTiming();
        dialog.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        ok->click();  // checks 1024 enabled rows, writes the file
        benchmark::DoNotOptimize(dialog.result());
    }
    if (!project.test.messages.takeRecords().isEmpty())
        state.SkipWithError("the full table did not pass its checks");
}
BENCHMARK(BM_OkSavesFull)->Unit(benchmark::kMillisecond);

// A key pressed with Ctrl in a widget, handed on to its window as typed.
void pressControlKey(QWidget *widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
}

// Ctrl+V of a 512-row block of every column (as a spreadsheet puts it on
// the clipboard) at the first cell of the read grid: parsing, the column
// rules, one undoable change, and the repaint.
void BM_PasteBlockFull(benchmark::State &state)
{
    FullProject project;
    AccessTableDialog dialog(project.test.context());
    dialog.show();
    QCoreApplication::processEvents();
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("ACG_Modbus_Read"));
    QString block;
    for (int i = 0; i < AccessMaxRows; ++i) {
        const AccessRow row = fullAccessRow(AccessList::Write, (i + 7) % AccessMaxRows);
        QStringList cells;
        for (AccessField f : accessFields(AccessList::Read))
            cells.append(row.field(f));
        block += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(block);
    for (auto _ : state) {
        grid->setCurrentIndex(grid->model()->index(0, 1));
        pressControlKey(grid, Qt::Key_V);
        dialog.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        pressControlKey(grid, Qt::Key_Z);  // back to the file's rows
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    pressControlKey(grid, Qt::Key_V);
    if (!project.test.messages.takeRecords().isEmpty()
        || dialog.currentTable().read.at(0).mnemonic != QStringLiteral("Request number 8"))
        state.SkipWithError("the block was not pasted");
}
BENCHMARK(BM_PasteBlockFull)->Unit(benchmark::kMillisecond);

void BM_WriteFileFull(benchmark::State &state)
{
    FullProject project;
    const AccessTable table = fullAccessTable();
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(saveAccessFile(project.accessFile, table, &error));
}
BENCHMARK(BM_WriteFileFull)->Unit(benchmark::kMillisecond);

void BM_ReadFileFull(benchmark::State &state)
{
    FullProject project;
    for (auto _ : state) {
        const AccessLoad load = loadAccessFile(project.accessFile);
        benchmark::DoNotOptimize(load.value.table.read.size());
    }
}
BENCHMARK(BM_ReadFileFull)->Unit(benchmark::kMillisecond);

// CSV import of both full lists (2 x 512 rows, every mnemonic quoted): read
// each file, decode, split, check every row, replace the grid's rows.
void BM_ImportCsvFull(benchmark::State &state)
{
    FullProject project;
    AccessTable table = fullAccessTable();
    QStringList paths;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (AccessRow &row : table.rows(list))
            row.mnemonic += QStringLiteral("; \"élan\" €");
        const QString path = project.dir.filePath(list == AccessList::Read ? QStringLiteral("read.csv")
                                                                           : QStringLiteral("write.csv"));
        QString error;
        writeFileAtomically(path, accessCsvBytes(table.rows(list), list), &error);
        paths.append(path);
    }
    const TextTable texts;
    AccessTable grids;
    for (AccessList list : {AccessList::Read, AccessList::Write})
        grids.rows(list).fill(blankAccessRow(), AccessMaxRows);
    for (auto _ : state) {
        for (AccessList list : {AccessList::Read, AccessList::Write}) {
            QString error;
            const std::optional<AccessCsvImport> import =
                readAccessCsv(paths.at(list == AccessList::Read ? 0 : 1), list, AreaSizes{}, texts, &error);
            if (!import || !import->acceptable()
                || !applyAccessCsv(grids.rows(list), import->accessRows(), AccessCsvMode::Replace, texts)) {
                state.SkipWithError("the full lists were not imported");
                return;
            }
        }
    }
    if (grids.read != table.read || grids.write != table.write)
        state.SkipWithError("the imported rows differ from the exported ones");
}
BENCHMARK(BM_ImportCsvFull)->Unit(benchmark::kMillisecond);

}  // namespace
