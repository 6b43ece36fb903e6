#pragma once

#include "platform/IcmpEcho.h"

// The system's echo client: IPv4, a fixed payload of 1024 bytes. The host
// must be a dotted decimal IPv4 address; names are not looked up.
class SystemIcmpEcho : public IcmpEcho {
public:
    // Auto tries an unprivileged ICMP datagram socket first, falls back
    // to a raw socket where that is not permitted, and then to the
    // system's ping program.
    enum class SocketKind { Auto, Datagram, Raw };
    static constexpr int PayloadSize = 1024;

    explicit SystemIcmpEcho(SocketKind kind = SocketKind::Auto);

    int echo(const QString &host, std::chrono::milliseconds timeout) override;

private:
    SocketKind m_kind;
    quint16 m_sequence = 0;
};
