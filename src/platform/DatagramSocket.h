#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// One UDP datagram and its far end (an IPv4 address, host byte order).
struct Datagram {
    quint32 address = 0;
    quint16 port = 0;
    QByteArray bytes;
};

// "192.168.0.5" for 0xC0A80005.
QString ipv4Text(quint32 address);
// A dotted IPv4 address of four decimal octets, nothing around it; else nullopt.
std::optional<quint32> parseIpv4(const QString &text);

// A UDP socket on the IPv4 addresses of this computer. Made by
// NetworkServices, so that what carries the datagrams is loaded only by a
// program that sends one. Datagrams are handed to the receiver in the
// socket's thread, as they arrive.
class DatagramSocket {
public:
    using Receiver = std::function<void(const Datagram &)>;

    virtual ~DatagramSocket() = default;

    // Binds port (0: a free one) of every IPv4 address, not shared with
    // another socket. False, with the system's reason, when it is taken.
    virtual bool bind(quint16 port, QString *error) = 0;
    virtual void close() = 0;
    virtual bool isBound() const = 0;
    virtual quint16 localPort() const = 0;  // 0 when not bound
    // False, with the system's reason, when the datagram did not go out whole.
    virtual bool send(const Datagram &datagram, QString *error) = 0;

    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

protected:
    void deliver(const Datagram &datagram) const
    {
        if (m_receiver)
            m_receiver(datagram);
    }

private:
    Receiver m_receiver;
};
