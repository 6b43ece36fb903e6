/*
 * Benchmarks the parameter file and the dialog that reads it: a read followed by the full check, a
 * write alone, and one show and hide of the communication dialog. Each benchmark first writes the
 * default parameter set into a temporary folder, so the reader and the dialog always meet a file
 * that writeParGenFile produced.
 */
#include "TestContext.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ui/CommunicationDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ReadAndCheckParGen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    QString error;
    writeParGenFile(path, ParGenSet::defaults(), &error);
    for (auto _ : state) {
        const ParGenRead read = readParGenFile(path);
        benchmark::DoNotOptimize(checkParGen(read.value, 3, ParGenCheckMode::All));
    }
}
BENCHMARK(BM_ReadAndCheckParGen);

void BM_WriteParGen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    const ParGenSet set = ParGenSet::defaults();
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeParGenFile(path, set, &error));
}
BENCHMARK(BM_WriteParGen);

// One opening of the dialog: both files read, controls filled, layout.
void BM_ShowDialog(benchmark::State &state)
{
    QTemporaryDir dir;
    TestContext test(dir.path());
    test.openProject(dir.path());
    QString error;
    // Written after openProject so that parameterFile() names the open project's file, which the
    // dialog reads when shown.
    writeParGenFile(test.session.project()->parameterFile(), ParGenSet::defaults(), &error);
    CommunicationDialog dialog(test.context());
    for (auto _ : state) {
        dialog.show();
        dialog.hide();
    }
}
BENCHMARK(BM_ShowDialog);

}  // namespace

int main(int argc, char **argv)
{
    // Set unconditionally, overriding any platform chosen in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
