#pragma once

#include <QString>

#include <chrono>
#include <stdexcept>

// Raised when an echo request cannot be sent at all.
class IcmpEchoError : public std::runtime_error {
public:
    enum class Kind {
        BadHost,   // the host text is not a usable IPv4 address
        NoSocket,  // neither kind of ICMP socket can be opened here
        SendFailed // the system refused to send (no route, broadcast, ...)
    };
    IcmpEchoError(Kind kind, const QString &message);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Sends one ICMP echo request and waits, blocking, for its reply.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;

    // Returns the number of bytes of the echo reply received (header and
    // data), 0 when no reply came within the time-out. Throws
    // IcmpEchoError when the request cannot be sent.
    virtual int echo(const QString &host, std::chrono::milliseconds timeout) = 0;
};

// Parses a dotted decimal IPv4 address (four parts of 1 to 3 digits, each
// 0 to 255, nothing else); false for any other text.
bool parseIpv4Text(const QString &text, quint32 *hostOrderAddress);
