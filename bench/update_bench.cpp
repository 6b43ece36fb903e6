/*
 * Measures, with Google Benchmark, the steps behind an update request. They are parsing an IP text
 * into octets, building and serialising the job document, writing the job file into a temporary
 * folder, and one loopback ICMP echo.
 */
#include "foundation/AtomicFile.h"
#include "platform/IcmpEcho.h"
#include "platform/SystemIcmpEcho.h"
#include "update/UpdateJob.h"
#include "update/ValidIP.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A fixed job, shared by the build and write benchmarks so both measure the same document.
UpdateJob allBoxesJob()
{
    UpdateJob job;
    job.deviceAddress = QStringLiteral("127.0.0.1");
    job.masterFolder = QStringLiteral("/opt/qx7240/MASTER");
    job.projectFolder = QStringLiteral("/opt/qx7240/PROJECTS/Line 1");
    return job;
}

void BM_IsValidIp(benchmark::State &state)
{
    const QString text = QStringLiteral(" 192 . 168 . 2 . 205 ");
    IpOctetTexts octets;
    for (auto _ : state)
        benchmark::DoNotOptimize(isValidIp(text, &octets));
}
BENCHMARK(BM_IsValidIp);

void BM_BuildJobBytes(benchmark::State &state)
{
    const UpdateJob job = allBoxesJob();
    for (auto _ : state) {
        const QByteArray bytes = xmlDocumentBytes(buildUpdateJob(job));
        // Passing the data pointer to DoNotOptimize keeps the serialised bytes from being
        // discarded as unused.
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BuildJobBytes);

// The whole job of a click: build, serialise and replace the file.
void BM_WriteJobFile(benchmark::State &state)
{
    // Every iteration replaces the same file; the temporary folder and the file go when folder
    // leaves scope after the run.
    QTemporaryDir folder;
    const QString path = updateJobFile(folder.path());
    const UpdateJob job = allBoxesJob();
    QString error;
    for (auto _ : state) {
        // The first failed write marks the run as skipped with the error text and leaves the loop,
        // so no timing is reported for a failing write.
        if (!writeJobFile(path, job, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_WriteJobFile);

// One echo request of 1024 bytes and its reply, loopback only.
void BM_LoopbackEcho(benchmark::State &state)
{
    SystemIcmpEcho echo;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(echo.echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(400)));
        } catch (const IcmpEchoError &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_LoopbackEcho);

}  // namespace

BENCHMARK_MAIN();
