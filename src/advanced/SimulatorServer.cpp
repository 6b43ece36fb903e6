#include "advanced/SimulatorServer.h"

#include "advanced/AdvancedDatagrams.h"

#include <QNetworkDatagram>

SimulatorServer::SimulatorServer(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &SimulatorServer::readPending);
}

bool SimulatorServer::Start(const QHostAddress &address, quint16 port, QString *error)
{
    const auto mode = QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint;
    if (m_socket.bind(address, port, mode))
        return true;
    if (error)
        *error = m_socket.errorString();
    return false;
}

quint16 SimulatorServer::Port() const
{
    return m_socket.localPort();
}

QHostAddress SimulatorServer::Address() const
{
    return m_socket.localAddress();
}

void SimulatorServer::readPending()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram in = m_socket.receiveDatagram();
        if (!in.isValid())
            continue;
        const ConverterSimulator::Result result = m_state.Handle(in.data());
        Log(QStringLiteral("<-"), in.senderAddress(), quint16(in.senderPort()), in.data(), result.note);
        if (!result.reply || in.senderPort() <= 0)
            continue;
        const qint64 sent = m_socket.writeDatagram(*result.reply, in.senderAddress(),
                                                   quint16(in.senderPort()));
        Log(QStringLiteral("->"), in.senderAddress(), quint16(in.senderPort()), *result.reply,
            sent < 0 ? QStringLiteral("send failed: ") + m_socket.errorString() : QString());
    }
}

void SimulatorServer::Log(const QString &direction, const QHostAddress &peer, quint16 port,
                          const QByteArray &bytes, const QString &note)
{
    QString line = QStringLiteral("%1 %2:%3 [%4] %5")
                       .arg(direction, peer.toString())
                       .arg(port)
                       .arg(bytes.size())
                       .arg(AdvancedDatagrams::Hex(bytes));
    if (!note.isEmpty())
        line += QStringLiteral(" (") + note + QLatin1Char(')');
    emit Logged(line);
}
