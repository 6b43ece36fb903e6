#include "advanced/DeviceLink.h"

#include "advanced/AdvancedDatagrams.h"

#include <QNetworkDatagram>
#include <QRegularExpression>

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
    , m_localPort(AdvancedDatagrams::DevicePort)
    , m_devicePort(AdvancedDatagrams::DevicePort)
{
}

DeviceLink::~DeviceLink() = default;

bool DeviceLink::open(QString *error)
{
    if (isOpen())
        return true;
    // Made at the first opening: a program that never opens the link pays
    // nothing for the socket.
    if (!m_socket) {
        m_socket = std::make_unique<QUdpSocket>();
        connect(m_socket.get(), &QUdpSocket::readyRead, this, &DeviceLink::readPendingDatagrams);
    }
    // Not shared: a second program on the port would take every reply.
    if (m_socket->bind(QHostAddress::AnyIPv4, m_localPort, QUdpSocket::DontShareAddress))
        return true;
    if (error)
        *error = m_socket->errorString();
    m_socket->abort();
    return false;
}

void DeviceLink::close()
{
    if (m_socket)
        m_socket->abort();
    m_peer.clear();
}

bool DeviceLink::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 DeviceLink::boundPort() const
{
    return isOpen() ? m_socket->localPort() : 0;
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

std::optional<DeviceLink::Target> DeviceLink::parseTarget(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    const QString addressText = trimmed.left(colon);
    const std::optional<QHostAddress> address = parseAddress(addressText);
    if (!address || addressText != addressText.trimmed())
        return std::nullopt;
    if (colon < 0)
        return Target{*address, std::nullopt};
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    const QString portText = trimmed.mid(colon + 1);
    if (!digits.match(portText).hasMatch())
        return std::nullopt;
    const int port = portText.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return Target{*address, quint16(port)};
}

bool DeviceLink::send(const QHostAddress &address, const QByteArray &datagram, QString *error)
{
    return send(Target{address, std::nullopt}, datagram, error);
}

bool DeviceLink::send(const Target &target, const QByteArray &datagram, QString *error)
{
    if (!open(error))
        return false;
    m_peer = target.address;
    const quint16 port = target.port.value_or(m_devicePort);
    if (m_socket->writeDatagram(datagram, target.address, port) == datagram.size()) {
        emit datagramSeen({QDateTime(), DatagramDirection::Sent, target.address, port, datagram});
        return true;
    }
    if (error)
        *error = m_socket->errorString();
    return false;
}

void DeviceLink::readPendingDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram in = m_socket->receiveDatagram();
        if (!in.isValid())
            continue;
        const bool fromDevice = !m_peer.isNull()
            && in.senderAddress().isEqual(m_peer, QHostAddress::ConvertV4MappedToIPv4);
        const QHostAddress sender(in.senderAddress().toIPv4Address());
        emit datagramSeen({QDateTime(),
                           fromDevice ? DatagramDirection::Received : DatagramDirection::Ignored,
                           sender, quint16(in.senderPort()), in.data()});
        if (fromDevice)
            emit datagramReceived(in.data());
    }
}
