#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ui/CommunicationDialog.h"
#include "widgets/MessageService.h"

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
    writeParGenFile(path, ParGenSet::Defaults(), &error);
    for (auto _ : state) {
        const ParGenRead read = readParGenFile(path);
        benchmark::DoNotOptimize(checkParGen(read.set, 3, ParGenCheckMode::All));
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
        benchmark::DoNotOptimize(writeParGenFile(path, set, &error));
}
BENCHMARK(BM_WriteParGen);

// One opening of the dialog: both files read, controls filled, layout.
void BM_ShowDialog(benchmark::State &state)
{
    QTemporaryDir dir;
    UComon::setProgramFolder(dir.path());
    UComon::pathProject = dir.path();
    UComon::setFiles();
    QString error;
    writeParGenFile(UComon::fileParGen, ParGenSet::Defaults(), &error);
    CommunicationDialog dialog;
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
    MessageService::setTestMode(true);
    LanguageText::loadDefaultTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
