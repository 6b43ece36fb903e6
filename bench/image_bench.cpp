// The image compiler on the largest project (1024 enabled requests): the
// whole compile with both file reads, the put steps alone, and
// qx7240-cli compile as a process.

#include "foundation/UComon.h"
#include "image/BankCompiler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

QString Row(bool write, int i)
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

void Write(const QString &path, const QString &text)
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
        UComon::pathProject = m_dir.path();
        UComon::setFiles();
        Write(UComon::fileParGen,
              QStringLiteral("<Par_Gen><PROFINET_IP1>10</PROFINET_IP1><PROFINET_EN_GAT>1</PROFINET_EN_GAT>"
                             "<PROFINET_NAME_STA>bench</PROFINET_NAME_STA><MODBUS_MASTER_SERIAL>0</MODBUS_MASTER_SERIAL>"
                             "<MODBUS_MASTER_BAUDRATE>7</MODBUS_MASTER_BAUDRATE></Par_Gen>"));
        QString reads, writes;
        for (int i = 0; i < 512; ++i) {
            reads += Row(false, i);
            writes += Row(true, i);
        }
        Write(UComon::fileSetAccess, QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>%1</Modbus_Read>"
                                                     "<Modbus_Write>%2</Modbus_Write></EtherNetIP_to_Modbus>")
                                          .arg(reads, writes));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void BM_Compile_Project_1024(benchmark::State &state)
{
    LargeProject project;
    QString error;
    for (auto _ : state) {
        if (!BankCompiler::compileProject(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(BankCompiler::Bank().data());
    }
    state.counters["requests"] = BankCompiler::numRequests();
}
BENCHMARK(BM_Compile_Project_1024)->Unit(benchmark::kMicrosecond);

// The put steps of a compile, on a table already read.
void BM_Put_1024(benchmark::State &state)
{
    LargeProject project;
    QString error;
    if (!BankCompiler::compileProject(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    static std::array<quint8, BankCompiler::BufBankSize> bank;
    static std::array<quint8, BankCompiler::BufBank1Size> bank1;
    static std::array<quint8, BankCompiler::BufBank2Size> bank2;
    for (auto _ : state) {
        int len = BankCompiler::putBankParameters(0, bank.data());
        len = BankCompiler::putRequests(len, bank.data());
        BankCompiler::putBank1Parameters(0, bank1.data());
        BankCompiler::putRequests(0, bank2.data());
        benchmark::DoNotOptimize(len);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Put_1024)->Unit(benchmark::kMicrosecond);

void BM_Compile_And_Write_1024(benchmark::State &state)
{
    LargeProject project;
    QString error;
    for (auto _ : state) {
        if (!BankCompiler::compileProject(&error) || !BankCompiler::writeBanks(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_Compile_And_Write_1024)->Unit(benchmark::kMicrosecond);

void BM_Cli_Compile_1024(benchmark::State &state)
{
    LargeProject project;
    for (auto _ : state) {
        const int code = QProcess::execute(QStringLiteral(QX_CLI_PATH),
                                           {QStringLiteral("compile"), project.path()});
        if (code != 0) {
            state.SkipWithError("qx7240-cli compile failed");
            break;
        }
    }
}
BENCHMARK(BM_Cli_Compile_1024)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
