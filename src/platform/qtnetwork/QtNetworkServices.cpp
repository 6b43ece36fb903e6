/*
 * Implements the network over Qt Network. Datagram sockets are new QtDatagramSocket objects.
 * exchange runs one TCP request and reply inside a local event loop: socket signals feed take,
 * which appends the bytes and asks the judge. finish records the first final verdict and quits the
 * loop, and the single-shot timer ends the exchange as Failed.
 */
#include "platform/qtnetwork/QtNetworkServices.h"

#include "platform/qtnetwork/QtDatagramSocket.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

// Never fails, so error is left untouched.
std::unique_ptr<DatagramSocket> QtNetworkServices::createDatagramSocket(QString *)
{
    return std::make_unique<QtDatagramSocket>();
}

std::optional<QByteArray> QtNetworkServices::exchange(const QString &host, quint16 port, const QByteArray &request,
                                                      int timeoutMs, const StreamJudge &judge)
{
    QEventLoop loop;
    QTimer timer;
    QTcpSocket socket;
    QByteArray received;
    StreamVerdict verdict = StreamVerdict::More;

    // The first final verdict wins, so later signals such as a disconnect after Complete cannot
    // overwrite it.
    const auto finish = [&](StreamVerdict end) {
        if (verdict != StreamVerdict::More)
            return;
        verdict = end;
        loop.quit();
    };
    const auto take = [&](bool closed) {
        received += socket.readAll();
        const StreamVerdict now = judge(received, closed);
        // If the peer closes while the judge still says More, the exchange fails.
        if (now != StreamVerdict::More)
            finish(now);
        else if (closed)
            finish(StreamVerdict::Failed);
    };

    socket.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { take(false); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] { take(true); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // A remote close counts as the peer closing, so the judge still sees the last bytes.
        if (error == QAbstractSocket::RemoteHostClosedError)
            take(true);
        else
            finish(StreamVerdict::Failed);
    });
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { finish(StreamVerdict::Failed); });

    timer.start(timeoutMs);
    socket.connectToHost(host, port);
    // Runs the loop only if no verdict came during connectToHost, because a quit before exec would
    // not stop a later exec.
    if (verdict == StreamVerdict::More)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Disconnecting first means signals emitted by abort no longer reach take or finish.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();
    if (verdict == StreamVerdict::Complete)
        return received;
    return std::nullopt;
}
