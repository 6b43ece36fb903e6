#include "app/UComon.h"
#include "app/ULanguage.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/UParGen.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ReadAndCheckParGen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    QString error;
    Write_ParGen_File(path, ParGenSet::Defaults(), &error);
    for (auto _ : state) {
        const ParGenRead read = Read_ParGen_File(path);
        benchmark::DoNotOptimize(Check_ParGen(read.set, 3, ParGenCheckMode::All));
    }
}
BENCHMARK(BM_ReadAndCheckParGen);

void BM_WriteParGen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    const ParGenSet set = ParGenSet::Defaults();
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(Write_ParGen_File(path, set, &error));
}
BENCHMARK(BM_WriteParGen);

// One opening of the dialog: both files read, controls filled, layout.
void BM_ShowDialog(benchmark::State &state)
{
    QTemporaryDir dir;
    UComon::Set_Program_Folder(dir.path());
    UComon::Path_Project = dir.path();
    UComon::Set_Files();
    QString error;
    Write_ParGen_File(UComon::File_ParGen, ParGenSet::Defaults(), &error);
    TFParGen dialog;
    for (auto _ : state) {
        dialog.show();
        dialog.hide();
    }
}
BENCHMARK(BM_ShowDialog);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::Set_Test_Mode(true);
    ULanguage::Load_Default_Texts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
