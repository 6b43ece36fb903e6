// Advance Functions: decoding a full 0xB0 and a full 0xB2 reply, and
// applying them to the dialog's 1024-row grids, with and without the
// repaint of the visible rows. Runs on the offscreen platform; nothing is
// sent (the dialog's port is a free one on this machine).

#include "advanced/AdvancedDatagrams.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/UiFont.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

using namespace AdvancedDatagrams;

namespace {

// Two full status replies that differ in every bit, so each one changes the grid.
QByteArray Status_Reply(bool odd)
{
    return QByteArray(1, char(ReadStatus)) + QByteArray(BitmapBytes, odd ? char(0x55) : char(0xAA));
}

QByteArray Error_Reply(quint32 base)
{
    QByteArray reply(1 + 4 * NumPolls, '\0');
    reply[0] = char(ReadErrors);
    for (int i = 0; i < NumPolls; ++i) {
        const quint32 count = base + quint32(i) * 977u;
        for (int b = 0; b < 4; ++b)
            reply[1 + 4 * i + b] = char(count >> (8 * b));
    }
    return reply;
}

std::unique_ptr<AdvancedFunctionsDialog> Shown_Dialog()
{
    auto dlg = std::make_unique<AdvancedFunctionsDialog>();
    dlg->Link().setLocalPort(0);
    dlg->show();
    QApplication::processEvents();
    return dlg;
}

void BM_DecodeStatusReply(benchmark::State &state)
{
    const QByteArray reply = Status_Reply(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeReply(Last::Status, reply));
}
BENCHMARK(BM_DecodeStatusReply);

void BM_DecodeErrorReply(benchmark::State &state)
{
    const QByteArray reply = Error_Reply(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeReply(Last::Errors, reply));
}
BENCHMARK(BM_DecodeErrorReply);

// state.range(0): 1 = repaint the grid after each reply.
void BM_ApplyStatusReply(benchmark::State &state)
{
    const auto dlg = Shown_Dialog();
    dlg->lastCommand = Last::Status;
    const QByteArray replies[2] = {Status_Reply(false), Status_Reply(true)};
    const bool repaint = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        dlg->IdUDPS1UDPRead(replies[n++ & 1]);
        if (repaint)
            dlg->ACG->viewport()->repaint();
    }
    dlg->hide();
}
BENCHMARK(BM_ApplyStatusReply)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ApplyErrorReply(benchmark::State &state)
{
    const auto dlg = Shown_Dialog();
    dlg->PageControl1->setCurrentWidget(dlg->TS_B2);
    dlg->lastCommand = Last::Errors;
    const QByteArray replies[2] = {Error_Reply(1), Error_Reply(2)};
    const bool repaint = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        dlg->IdUDPS1UDPRead(replies[n++ & 1]);
        if (repaint)
            dlg->ACG2->viewport()->repaint();
    }
    dlg->hide();
}
BENCHMARK(BM_ApplyErrorReply)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiFont::Install();
    UComon::codeSw = QStringLiteral("QX7240");
    LanguageText::loadDefaultTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
