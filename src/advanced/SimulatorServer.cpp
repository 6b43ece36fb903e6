/*
 * Answers UDP datagrams. Each readyRead drains every pending datagram and hands its bytes to the
 * handler if one is set, or else to the owned converter. Any reply goes back to the sender's
 * address and port. Each datagram received and each reply sent is turned into one hex log line and
 * emitted through logged.
 */
#include "advanced/SimulatorServer.h"

#include "advanced/AdvancedDatagrams.h"

#include <QNetworkDatagram>

SimulatorServer::SimulatorServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &SimulatorServer::readPendingDatagrams);
}

bool SimulatorServer::start(const QHostAddress &address, quint16 port, QString *error)
{
    // DontShareAddress makes the bind fail while another socket holds this address and port; the
    // caller then gets the socket's own reason.
    if (m_socket.bind(address, port, QUdpSocket::DontShareAddress))
        return true;
    if (error)
        *error = m_socket.errorString();
    return false;
}

void SimulatorServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

quint16 SimulatorServer::port() const
{
    return m_socket.localPort();
}

QHostAddress SimulatorServer::address() const
{
    return m_socket.localAddress();
}

void SimulatorServer::readPendingDatagrams()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram in = m_socket.receiveDatagram();
        if (!in.isValid())
            continue;
        const QHostAddress peer = in.senderAddress();
        const auto peerPort = quint16(in.senderPort());
        // Once a handler is set, it replaces the converter for every later datagram.
        const ConverterSimulator::Result result = m_handler ? m_handler(in.data()) : m_converter.handle(in.data());
        log(QStringLiteral("<-"), peer, peerPort, in.data(), result.note);
        // A reply goes out only when the result carries one and the sender's port is known; the
        // incoming datagram has been logged either way.
        if (!result.reply || in.senderPort() <= 0)
            continue;
        // A failed send is still logged with the reply bytes, with the socket's error as its note.
        const qint64 sent = m_socket.writeDatagram(*result.reply, peer, peerPort);
        log(QStringLiteral("->"), peer, peerPort, *result.reply,
            sent < 0 ? QStringLiteral("send failed: ") + m_socket.errorString() : QString());
    }
}

void SimulatorServer::log(const QString &direction, const QHostAddress &peer, quint16 port,
                          const QByteArray &bytes, const QString &note)
{
    QString line = QStringLiteral("%1 %2:%3 [%4] %5")
                       .arg(direction, peer.toString())
                       .arg(port)
                       .arg(bytes.size())
                       .arg(AdvancedDatagrams::hexText(bytes));
    if (!note.isEmpty())
        line += QStringLiteral(" (") + note + QLatin1Char(')');
    emit logged(line);
}
