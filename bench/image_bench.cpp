// The image compiler on the largest project (1024 enabled requests): the
// whole compile with both file reads, the making of the image from a table
// already read, compile and write, and qx7240-cli compile as a process
// beside qx7240-cli --version (the cost of starting the process at all).
//
// Peak memory of the reading layer on a hostile table is measured outside:
//   /usr/bin/time -f %M qx7240-cli check DIR
// with DIR/ModbusM_SetAccess.xml holding about 10 MB of empty elements.

#include "foundation/Project.h"
#include "image/BankCompiler.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

QString requestRow(bool write, int i)
{
    QString row = QStringLiteral("<row Enable=\"Y\" Slave_ID=\"%1\" Type=\"%2\" Address=\"%3\" NPoint=\"%4\" "
                                 "PollTime=\"1000\" ")
                      .arg(1 + i % 247)
                      .arg(i % 2 ? QStringLiteral("Coil Status") : QStringLiteral("Holding Register"))
                      .arg(i * 10)
                      .arg(i % 2 ? 16 : 10);
    if (write)
        row += QStringLiteral("OnChange=\"N\" ");
    row += QStringLiteral("MaxError=\"3\" Position=\"%1\" Bit=\"0\" Swap=\"N\" Swap_Word=\"N\" ").arg(i % 500);
    if (write)
        row += QStringLiteral("Force_F16=\"N\" ");
    return row + QStringLiteral("Mnemonic=\"request %1\"/>").arg(i);
}

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

// A project folder with a full ParGen.xml and 512 + 512 enabled requests.
class LargeProject {
public:
    LargeProject()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("bin"));
        writeText(project().parameterFile(),
                  QStringLiteral("<Par_Gen><PROFINET_IP1>10</PROFINET_IP1><PROFINET_EN_GAT>1</PROFINET_EN_GAT>"
                                 "<PROFINET_NAME_STA>bench</PROFINET_NAME_STA><MODBUS_MASTER_SERIAL>0</MODBUS_MASTER_SERIAL>"
                                 "<MODBUS_MASTER_BAUDRATE>7</MODBUS_MASTER_BAUDRATE></Par_Gen>"));
        QString reads, writes;
        for (int i = 0; i < 512; ++i) {
            reads += requestRow(false, i);
            writes += requestRow(true, i);
        }
        writeText(project().accessFile(), QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>%1</Modbus_Read>"
                                                         "<Modbus_Write>%2</Modbus_Write></EtherNetIP_to_Modbus>")
                                              .arg(reads, writes));
    }
    QString path() const { return m_dir.path(); }
    Project project() const { return Project::fromFolder(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

void BM_CompileBanks(benchmark::State &state)
{
    const LargeProject large;
    const Project project = large.project();
    QString error;
    int requests = 0;
    for (auto _ : state) {
        const std::optional<BankImage> image = compileBanks(project, &error);
        if (!image) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(image->bank().data());
        requests = image->requestCount();
    }
    state.counters["requests"] = requests;
}
BENCHMARK(BM_CompileBanks)->Unit(benchmark::kMicrosecond);

// The image made from blocks and a table already read: the serialising
// steps of a compile.
void BM_ComposeImage(benchmark::State &state)
{
    const LargeProject large;
    const Loaded<ParameterBlocks> blocks = readParameterBlocks(large.project().parameterFile());
    const Loaded<QList<ModbusRequest>> requests = readRequestTable(large.project().accessFile());
    if (!blocks.loaded() || !requests.loaded()) {
        state.SkipWithError(qPrintable(blocks.error + requests.error));
        return;
    }
    for (auto _ : state) {
        const BankImage image(blocks.value, requests.value);
        benchmark::DoNotOptimize(image.bank().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeImage)->Unit(benchmark::kMicrosecond);

void BM_CompileAndWriteBanks(benchmark::State &state)
{
    const LargeProject large;
    const Project project = large.project();
    QString error;
    for (auto _ : state) {
        const std::optional<BankImage> image = compileBanks(project, &error);
        if (!image || !writeBanks(*image, project.binFolder(), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_CompileAndWriteBanks)->Unit(benchmark::kMicrosecond);

// Runs qx7240-cli with arguments, its output discarded; false when it fails.
bool runCli(const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QX_CLI_PATH), arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// qx7240-cli compile and qx7240-cli --version as whole processes, run in
// turn so that both meet the same machine; the counter "ratio" is the
// compile's median time over the version's.
void BM_CliCompileOverVersion(benchmark::State &state)
{
    const LargeProject large;
    const QStringList compile = {QStringLiteral("compile"), large.path()};
    const QStringList version = {QStringLiteral("--version")};
    std::vector<double> compileTimes;
    std::vector<double> versionTimes;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool versionOk = runCli(version);
        versionTimes.push_back(double(timer.nsecsElapsed()));
        timer.restart();
        const bool compileOk = runCli(compile);
        compileTimes.push_back(double(timer.nsecsElapsed()));
        if (!versionOk || !compileOk) {
            state.SkipWithError("qx7240-cli failed");
            break;
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["compile_ms"] = median(compileTimes) / 1e6;
    state.counters["version_ms"] = median(versionTimes) / 1e6;
    state.counters["ratio"] = median(versionTimes) > 0 ? median(compileTimes) / median(versionTimes) : 0;
}
BENCHMARK(BM_CliCompileOverVersion)->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace

BENCHMARK_MAIN();
