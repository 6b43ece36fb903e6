#include "advanced/DeviceLink.h"

#include "advanced/AdvancedDatagrams.h"

#include <QNetworkDatagram>
#include <QRegularExpression>

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent),
      m_localPort(AdvancedDatagrams::DevicePort),
      m_devicePort(AdvancedDatagrams::DevicePort)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DeviceLink::readPending);
}

bool DeviceLink::Open(QString *error)
{
    if (isOpen())
        return true;
    const auto mode = QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint;
    if (m_socket.bind(QHostAddress::AnyIPv4, m_localPort, mode))
        return true;
    if (error)
        *error = QStringLiteral("UDP port %1 could not be opened: %2")
                     .arg(m_localPort)
                     .arg(m_socket.errorString());
    m_socket.abort();
    return false;
}

void DeviceLink::Close()
{
    m_socket.abort();
    m_peer.clear();
}

bool DeviceLink::isOpen() const
{
    return m_socket.state() == QAbstractSocket::BoundState;
}

quint16 DeviceLink::localPort() const
{
    return isOpen() ? m_socket.localPort() : 0;
}

std::optional<QHostAddress> DeviceLink::parseAddress(const QString &text)
{
    static const QRegularExpression dotted(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dotted.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    quint32 address = 0;
    for (int i = 1; i <= 4; ++i) {
        const int octet = match.captured(i).toInt();
        if (octet > 255)
            return std::nullopt;
        address = (address << 8) | quint32(octet);
    }
    return QHostAddress(address);
}

bool DeviceLink::Send(const QString &addressText, const QByteArray &datagram, QString *error)
{
    const std::optional<QHostAddress> address = parseAddress(addressText);
    if (!address) {
        if (error)
            *error = QStringLiteral("Not sent: \"%1\" is not an IP address").arg(addressText);
        return false;
    }
    QString openError;
    if (!Open(&openError)) {
        if (error)
            *error = QStringLiteral("Not sent: ") + openError;
        return false;
    }
    m_peer = *address;
    if (m_socket.writeDatagram(datagram, *address, m_devicePort) == datagram.size())
        return true;
    if (error)
        *error = QStringLiteral("Not sent to %1: %2").arg(address->toString(), m_socket.errorString());
    return false;
}

void DeviceLink::readPending()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram in = m_socket.receiveDatagram();
        if (!in.isValid() || m_peer.isNull())
            continue;
        if (!in.senderAddress().isEqual(m_peer, QHostAddress::ConvertV4MappedToIPv4))
            continue;
        emit Received(in.data());
    }
}
