#include "platform/qtnetwork/QtDatagramSocket.h"

#include <QNetworkDatagram>

QtDatagramSocket::QtDatagramSocket()
{
    // The lambda's context is the member socket, so the connection ends when the socket is
    // destroyed with this object.
    QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { readPending(); });
}

bool QtDatagramSocket::bind(quint16 port, QString *error)
{
    // Binding again succeeds at once and keeps the earlier port, even when a different port is
    // asked for.
    if (isBound())
        return true;
    // DontShareAddress refuses a port that another socket already holds.
    if (m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress))
        return true;
    if (error)
        *error = m_socket.errorString();
    // abort returns the socket to its unconnected state, so a later bind can try again.
    m_socket.abort();
    return false;
}

void QtDatagramSocket::close()
{
    m_socket.abort();
}

bool QtDatagramSocket::isBound() const
{
    return m_socket.state() == QAbstractSocket::BoundState;
}

quint16 QtDatagramSocket::localPort() const
{
    return isBound() ? m_socket.localPort() : 0;
}

bool QtDatagramSocket::send(const Datagram &datagram, QString *error)
{
    // A partial write or -1 counts as failure.
    if (m_socket.writeDatagram(datagram.bytes, QHostAddress(datagram.address), datagram.port)
        == datagram.bytes.size())
        return true;
    if (error)
        *error = m_socket.errorString();
    return false;
}

void QtDatagramSocket::readPending()
{
    // Drains every waiting datagram, since one readyRead can stand for several.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram in = m_socket.receiveDatagram();
        if (!in.isValid())
            continue;
        bool isIpv4 = false;
        const quint32 address = in.senderAddress().toIPv4Address(&isIpv4);
        if (!isIpv4)
            continue;  // bound to IPv4 only: nothing else can come
        deliver({address, quint16(in.senderPort()), in.data()});
    }
}
