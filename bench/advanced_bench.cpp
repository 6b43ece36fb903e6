// Advance Functions: decoding a full 0xB0 and a full 0xB2 reply, and
// applying them to the dialog's 1024-row grids, with and without the
// repaint of the visible rows. Runs on the offscreen platform; the one
// command sent to make the dialog await a reply goes to a socket of this
// benchmark on 127.0.0.1.

#include "advanced/AdvancedDatagrams.h"
#include "advanced/DeviceLink.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "platform/qtnetwork/QtNetworkServices.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <memory>

using namespace AdvancedDatagrams;

namespace {

// What the dialog is handed: a session on an empty program folder (no
// project), message boxes recorded instead of shown.
struct BenchContext {
    BenchContext()
        : session(Workspace(folder.path()))
        , messages(&session.texts())
    {
        messages.setTestMode(true);
    }

    WindowContext context() { return WindowContext(session, messages, pictures, links, network); }

    QTemporaryDir folder;
    Session session;
    MessageService messages;
    Pictures pictures;
    LinkOpener links;
    QtNetworkServices network;
};

// Two full status replies that differ in every bit, so each one changes the grid.
QByteArray statusReply(bool odd)
{
    return readCommand(Command::ReadStatus) + QByteArray(BitmapSize, odd ? char(0x55) : char(0xAA));
}

QByteArray errorReply(quint32 base)
{
    QByteArray reply(1 + 4 * PollCount, '\0');
    reply[0] = char(Command::ReadErrors);
    for (int i = 0; i < PollCount; ++i) {
        const quint32 count = base + quint32(i) * 977u;
        for (int b = 0; b < 4; ++b)
            reply[1 + 4 * i + b] = char(count >> (8 * b));
    }
    return reply;
}

// The dialog shown, its read command sent to a local sink so that it
// awaits that command's reply.
class ShownDialog {
public:
    ShownDialog(BenchContext &context, const char *readButton, const char *page)
        : m_dialog(context.context())
    {
        m_sink.bind(QHostAddress::LocalHost, 0);
        m_dialog.setLocalPort(0);
        m_dialog.setDevicePort(m_sink.localPort());
        m_dialog.show();
        QApplication::processEvents();
        m_dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))
            ->setCurrentWidget(m_dialog.findChild<QWidget *>(QLatin1String(page)));
        m_dialog.findChild<QLineEdit *>(QStringLiteral("E_IP_Address"))->setText(QStringLiteral("127.0.0.1"));
        m_dialog.findChild<FlatButton *>(QLatin1String(readButton))->click();
        m_link = m_dialog.findChild<DeviceLink *>();
    }
    ~ShownDialog() { m_dialog.hide(); }

    // A reply handed to the dialog as its link does.
    void deliver(const QByteArray &datagram) { emit m_link->datagramReceived(datagram); }
    void repaint(const char *grid)
    {
        m_dialog.findChild<QTableView *>(QLatin1String(grid))->viewport()->repaint();
    }

private:
    QUdpSocket m_sink;
    AdvancedFunctionsDialog m_dialog;
    DeviceLink *m_link = nullptr;
};

void BM_DecodeStatusReply(benchmark::State &state)
{
    const QByteArray reply = statusReply(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeReply(Command::ReadStatus, reply));
}
BENCHMARK(BM_DecodeStatusReply);

void BM_DecodeErrorReply(benchmark::State &state)
{
    const QByteArray reply = errorReply(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeReply(Command::ReadErrors, reply));
}
BENCHMARK(BM_DecodeErrorReply);

// state.range(0): 1 = repaint the grid after each reply.
void BM_ApplyStatusReply(benchmark::State &state)
{
    BenchContext context;
    ShownDialog dialog(context, "Btn_Read_Status", "TS_B0B1");
    const QByteArray replies[2] = {statusReply(false), statusReply(true)};
    const bool repaint = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        dialog.deliver(replies[n++ & 1]);
        if (repaint)
            dialog.repaint("ACG");
    }
}
BENCHMARK(BM_ApplyStatusReply)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ApplyErrorReply(benchmark::State &state)
{
    BenchContext context;
    ShownDialog dialog(context, "Btn_Read_Errors", "TS_B2");
    const QByteArray replies[2] = {errorReply(1), errorReply(2)};
    const bool repaint = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        dialog.deliver(replies[n++ & 1]);
        if (repaint)
            dialog.repaint("ACG2");
    }
}
BENCHMARK(BM_ApplyErrorReply)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
