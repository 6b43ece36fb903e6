#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <optional>

// The Advance Functions dialog's UDP endpoint: one socket on a local port
// (5000) of every IPv4 address, shared so that a simulator can sit on a
// loopback address with the same port. Commands go to the device port of
// the address given; only datagrams from the address last sent to are
// passed on, so a stray sender on the network cannot fill the dialog.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    explicit DeviceLink(QObject *parent = nullptr);

    // Both 5000 unless a test moves them. Local port 0 takes a free port.
    void setLocalPort(quint16 port) { m_localPort = port; }
    void setDevicePort(quint16 port) { m_devicePort = port; }
    quint16 localPort() const { return m_localPort; }
    quint16 devicePort() const { return m_devicePort; }

    // Binds the socket (nothing to do when bound); false, with the
    // system's reason, when the port is taken.
    bool open(QString *error);
    void close();
    bool isOpen() const;
    quint16 boundPort() const;  // the port bound, 0 when closed

    // A dotted IPv4 address (blanks around it allowed), else nullopt.
    static std::optional<QHostAddress> parseAddress(const QString &text);

    // Sends one datagram to the device port of address; binds first if
    // needed. False, with the system's reason, when it did not go out.
    bool send(const QHostAddress &address, const QByteArray &datagram, QString *error);

signals:
    // A datagram from the device address, handed over in this object's thread.
    void datagramReceived(const QByteArray &datagram);

private:
    void readPendingDatagrams();

    QUdpSocket m_socket;
    quint16 m_localPort;
    quint16 m_devicePort;
    QHostAddress m_peer;  // address the commands went to; null before any send
};
