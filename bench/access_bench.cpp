// Set Modbus Access with both lists full (2 x 512 rows): showing the dialog
// (fresh load from the files, first paint), pressing OK (checks and save),
// and the file writer and reader alone. Runs on the offscreen platform.
#include "access/AccessFile.h"
#include "access/ui/AccessTableDialog.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/MessageService.h"
#include "widgets/UiFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

AccessRow fullRow(AccessList list, int i)
{
    AccessRow row;
    row.Enable = "Y";
    row.SlaveId = QString::number(i % 247 + 1);
    row.Type = i % 2 ? "Holding Register" : "Coil Status";
    row.Address = QString::number(i * 10);
    row.NPoint = "1";
    row.PollTime = "1000";
    row.OnChange = list == AccessList::Write ? "Y" : "";
    row.MaxError = "3";
    row.Position = QString::number(i % 500);
    row.Bit = QString::number(i % 8);
    row.Swap = "N";
    row.SwapWord = "N";
    row.ForceF16 = list == AccessList::Write ? "N" : "";
    row.Mnemonic = QStringLiteral("Request number %1").arg(i + 1);
    return row;
}

AccessTable fullTable()
{
    AccessTable table;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < AccessMaxRows; ++i)
            table.rows(list).append(fullRow(list, i));
    }
    return table;
}

struct Project {
    QTemporaryDir dir;
    Project()
    {
        UComon::setProgramFolder(dir.path());
        UComon::nameProject = "Bench";
        UComon::pathProject = UComon::projectFolder("Bench");
        QDir().mkpath(UComon::pathProject);
        UComon::setFiles();
        UComon::codeSw = "QX7240";
        LanguageText::loadDefaultTexts();
        MessageService::setTestMode(true);
        QString error;
        saveAccessFile(UComon::fileSetAccess, fullTable(), &error);
    }
};

void BM_ShowDialogFull(benchmark::State &state)
{
    Project project;
    AccessTableDialog dialog;
    for (auto _ : state) {
        dialog.show();  // FormShow: blank grids, area sizes, load 2 x 512 rows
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
    Project project;
    AccessTableDialog dialog;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        dialog.bitbtn1Click();  // checks 1024 enabled rows, writes the file
        benchmark::DoNotOptimize(dialog.result());
    }
    if (!MessageService::takeRecords().isEmpty())
        state.SkipWithError("the full table did not pass its checks");
}
BENCHMARK(BM_OkSavesFull)->Unit(benchmark::kMillisecond);

void BM_WriteFileFull(benchmark::State &state)
{
    Project project;
    const AccessTable table = fullTable();
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(saveAccessFile(UComon::fileSetAccess, table, &error));
}
BENCHMARK(BM_WriteFileFull)->Unit(benchmark::kMillisecond);

void BM_ReadFileFull(benchmark::State &state)
{
    Project project;
    for (auto _ : state) {
        const AccessLoad load = loadAccessFile(UComon::fileSetAccess);
        benchmark::DoNotOptimize(load.table.read.size());
    }
}
BENCHMARK(BM_ReadFileFull)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiFont::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
