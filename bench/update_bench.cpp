#include "foundation/AtomicFile.h"
#include "platform/IcmpEcho.h"
#include "update/UpdateJob.h"
#include "update/ValidIP.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Master = QStringLiteral("/opt/qx7240/MASTER");
const QString Project = QStringLiteral("/opt/qx7240/PROJECTS/Line 1");

void BM_Valid_IP(benchmark::State &state)
{
    const QString text = QStringLiteral(" 192 . 168 . 2 . 205 ");
    QString a, b, c, d;
    for (auto _ : state)
        benchmark::DoNotOptimize(isValidIp(text, a, b, c, d));
}
BENCHMARK(BM_Valid_IP);

void BM_Build_Job_Bytes(benchmark::State &state)
{
    const UpdateChoice all;
    for (auto _ : state) {
        const QByteArray bytes = xmlDocumentBytes(buildUpdateJob(QStringLiteral("127.0.0.1"), all, Master, Project));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Build_Job_Bytes);

// The whole job of a click: build, serialise and replace the file.
void BM_Write_Job_File(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = updateJobFile(folder.path());
    const UpdateChoice all;
    QString error;
    for (auto _ : state) {
        if (!writeXmlDocument(path, buildUpdateJob(QStringLiteral("127.0.0.1"), all, Master, Project), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_Write_Job_File);

// One echo request of 1024 bytes and its reply, loopback only.
void BM_Loopback_Echo(benchmark::State &state)
{
    SystemIcmpEcho echo;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(echo.Echo(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(400)));
        } catch (const IcmpEchoError &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_Loopback_Echo);

}  // namespace

BENCHMARK_MAIN();
