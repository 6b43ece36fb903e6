/*
 * Wraps one datagram socket for the dialog. open makes the socket through NetworkServices the
 * first time and binds the local port. send stores the target address as the peer before sending.
 * Incoming datagrams pass through takeDatagram, which compares their address with that peer.
 * datagramSeen reports every datagram that goes out or comes in, with a null time. Only datagrams
 * from the peer also reach datagramReceived.
 */
#include "advanced/DeviceLink.h"

#include "advanced/AdvancedDatagrams.h"
#include "platform/NetworkServices.h"

#include <QRegularExpression>

DeviceLink::DeviceLink(NetworkServices &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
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
    // nothing for the socket, nor for loading the network.
    if (!m_socket) {
        m_socket = m_network.createDatagramSocket(error);
        if (!m_socket)
            return false;
        // The socket hands each datagram it receives to takeDatagram.
        m_socket->setReceiver([this](const Datagram &datagram) { takeDatagram(datagram); });
    }
    // Not shared: a second program on the port would take every reply.
    return m_socket->bind(m_localPort, error);
}

void DeviceLink::close()
{
    if (m_socket)
        m_socket->close();
    // The peer is forgotten here, so after a reopen datagrams count as Ignored until the next
    // send.
    m_peer.reset();
}

bool DeviceLink::isOpen() const
{
    return m_socket && m_socket->isBound();
}

quint16 DeviceLink::boundPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

std::optional<quint32> DeviceLink::parseAddress(const QString &text)
{
    return parseIpv4(text.trimmed());
}

std::optional<DeviceLink::Target> DeviceLink::parseTarget(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    // With no colon, left(-1) gives the whole text.
    const QString addressText = trimmed.left(colon);
    const std::optional<quint32> address = parseAddress(addressText);
    if (!address || addressText != addressText.trimmed())
        return std::nullopt;
    if (colon < 0)
        return Target{*address, std::nullopt};
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    const QString portText = trimmed.mid(colon + 1);
    // The port must be one to five digits, so signs, blanks and an empty port fail. "99999" passes
    // this check and fails the range check next.
    if (!digits.match(portText).hasMatch())
        return std::nullopt;
    const int port = portText.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return Target{*address, quint16(port)};
}

bool DeviceLink::send(quint32 address, const QByteArray &datagram, QString *error)
{
    return send(Target{address, std::nullopt}, datagram, error);
}

bool DeviceLink::send(const Target &target, const QByteArray &datagram, QString *error)
{
    if (!open(error))
        return false;
    // The peer is set before sending and stays set even if the send fails.
    m_peer = target.address;
    const quint16 port = target.port.value_or(m_devicePort);
    if (!m_socket->send({target.address, port, datagram}, error))
        return false;
    emit datagramSeen({QDateTime(), DatagramDirection::Sent, target.address, port, datagram});
    return true;
}

void DeviceLink::takeDatagram(const Datagram &datagram)
{
    // Only the address is compared, not the port, so a reply from any port of the peer counts.
    const bool fromDevice = m_peer && datagram.address == *m_peer;
    emit datagramSeen({QDateTime(), fromDevice ? DatagramDirection::Received : DatagramDirection::Ignored,
                       datagram.address, datagram.port, datagram.bytes});
    if (fromDevice)
        emit datagramReceived(datagram.bytes);
}
