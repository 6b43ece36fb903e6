#pragma once

#include "advanced/DatagramLog.h"
#include "platform/DatagramSocket.h"

#include <QObject>

#include <memory>
#include <optional>

class NetworkServices;

// The Advance Functions dialog's UDP endpoint: one socket on a local port
// (5000) of every IPv4 address, bound exclusively: while another program
// holds the port (shared or not) binding fails, and while the dialog holds
// it no other program can bind it and take the replies. Commands go to the
// device port of the address given, or to the port typed after it; only
// datagrams from the address last sent to are passed on, so a stray sender
// on the network cannot fill the dialog.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    // The socket is made by network at the first opening.
    explicit DeviceLink(NetworkServices &network, QObject *parent = nullptr);
    ~DeviceLink() override;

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
    static std::optional<quint32> parseAddress(const QString &text);

    // Where a command goes: an address and, when typed, a port.
    struct Target {
        quint32 address = 0;
        std::optional<quint16> port;  // none: the device port
    };
    // A dotted IPv4 address, optionally followed by ":" and a port from 1 to
    // 65535 (a simulator on another port of this computer), blanks around
    // allowed; else nullopt.
    static std::optional<Target> parseTarget(const QString &text);

    // Sends one datagram to the device port of address; binds first if
    // needed. False, with the system's reason, when it did not go out.
    bool send(quint32 address, const QByteArray &datagram, QString *error);
    // The same to the target's port, or the device port when it has none.
    bool send(const Target &target, const QByteArray &datagram, QString *error);

signals:
    // A datagram from the device address, handed over in this object's thread.
    void datagramReceived(const QByteArray &datagram);
    // Every datagram that went out or came in, those from other senders
    // too (Ignored), for the page's list of datagrams. The time is left
    // to the receiver.
    void datagramSeen(const DatagramRecord &record);

private:
    void takeDatagram(const Datagram &datagram);

    NetworkServices &m_network;
    std::unique_ptr<DatagramSocket> m_socket;
    quint16 m_localPort;
    quint16 m_devicePort;
    std::optional<quint32> m_peer;  // address the commands went to; none before any send
};
