/*
 * Sends one ICMP echo request over IPv4 and waits for the matching reply. echo checks the host
 * text and opens a datagram or raw ICMP socket; in Auto mode, when neither opens, it hands the
 * request to the ping program. It builds a request with the fixed payload and its internet
 * checksum, then polls until a reply arrives from the target with this request's sequence, or the
 * deadline passes. On a raw socket the reply must also carry this request's identifier. The
 * sequence counter lives in the object, so successive calls use new numbers. Without Unix sockets,
 * echo only checks the host and throws.
 */
#include "platform/SystemIcmpEcho.h"

#include "platform/PingProgram.h"

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

SystemIcmpEcho::SystemIcmpEcho(SocketKind kind)
    : m_kind(kind)
{
}

#ifdef Q_OS_UNIX

namespace {

// Type, code, checksum, identifier and sequence: bytes 0, 1, 2-3, 4-5 and 6-7.
constexpr int IcmpHeaderSize = 8;

// Closes the descriptor when echo leaves by any path, including the throw after a failed sendto.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    SocketHandle(const SocketHandle &) = delete;
    SocketHandle &operator=(const SocketHandle &) = delete;
    ~SocketHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

QString systemError(const char *what, int error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
}

// Opens the socket; *raw tells which kind it is.
int openIcmpSocket(SystemIcmpEcho::SocketKind kind, bool *raw)
{
    using Kind = SystemIcmpEcho::SocketKind;
    int datagramError = 0;
    // Auto and Datagram try the datagram socket first. Datagram throws at once when it fails. Auto
    // goes on to a raw socket and, if that fails too, reports both errors in one message.
    if (kind != Kind::Raw) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            *raw = false;
            return fd;
        }
        datagramError = errno;
        if (kind == Kind::Datagram)
            throw IcmpEchoError(IcmpEchoError::Kind::NoSocket,
                                systemError("ICMP datagram socket", datagramError));
    }
    const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        QString message = systemError("raw ICMP socket", errno);
        if (datagramError)
            message = systemError("ICMP datagram socket", datagramError) + QStringLiteral("; ") + message;
        throw IcmpEchoError(IcmpEchoError::Kind::NoSocket, message);
    }
    *raw = true;
    return fd;
}

// Adds big-endian 16-bit words and pads an odd last byte with a zero low byte. It folds the
// carries back in and returns the one's complement: a sum of 0x1FFFE folds to 0xFFFF and yields
// 0x0000.
quint16 internetChecksum(const std::vector<unsigned char> &bytes)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2)
        sum += quint32(bytes.back() << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

std::vector<unsigned char> echoRequest(quint16 identifier, quint16 sequence)
{
    // The vector starts all zero, so the checksum field (bytes 2-3) is zero while the sum is
    // taken, as the checksum requires.
    std::vector<unsigned char> packet(IcmpHeaderSize + SystemIcmpEcho::PayloadSize);
    packet[0] = ICMP_ECHO;
    packet[1] = 0;
    packet[4] = identifier >> 8;
    packet[5] = identifier & 0xFF;
    packet[6] = sequence >> 8;
    packet[7] = sequence & 0xFF;
    // Payload bytes count 0 to 255 and then wrap, through the cast, to 0 again.
    for (int i = 0; i < SystemIcmpEcho::PayloadSize; ++i)
        packet[IcmpHeaderSize + i] = static_cast<unsigned char>(i);
    const quint16 sum = internetChecksum(packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xFF;
    return packet;
}

quint16 read16(const unsigned char *p)
{
    return quint16(p[0] << 8 | p[1]);
}

// Length of the ICMP message in a received datagram when it is the reply
// we wait for, else 0. A raw socket hands over the IP header as well and
// sees every ICMP message of the host, our own requests on loopback too.
int matchingReply(const unsigned char *data, int size, bool raw, quint16 identifier, quint16 sequence)
{
    int offset = 0;
    if (raw) {
        // Needs at least the minimal 20-byte IPv4 header with version 4. The ICMP message starts
        // after IHL words of 4 bytes: a first byte of 0x45 gives offset 20.
        if (size < 20 || (data[0] >> 4) != 4)
            return 0;
        offset = (data[0] & 0x0F) * 4;
    }
    const int length = size - offset;
    if (length < IcmpHeaderSize)
        return 0;
    const unsigned char *icmp = data + offset;
    // Only an echo reply carrying this request's sequence, read big-endian, is taken.
    if (icmp[0] != ICMP_ECHOREPLY || read16(icmp + 6) != sequence)
        return 0;
    // A datagram socket's identifier is chosen by the kernel, which also
    // delivers only the replies that carry it.
    if (raw && read16(icmp + 4) != identifier)
        return 0;
    return length;
}

}  // namespace

int SystemIcmpEcho::echo(const QString &host, std::chrono::milliseconds timeout)
{
    quint32 address = 0;
    // The host is checked before any socket is opened; text that is not dotted decimal is never
    // resolved as a name.
    if (!parseIpv4Text(host, &address))
        throw IcmpEchoError(IcmpEchoError::Kind::BadHost,
                            QStringLiteral("not an IPv4 address: \"%1\"").arg(host));
    bool raw = false;
    int fd = -1;
    try {
        fd = openIcmpSocket(m_kind, &raw);
    } catch (const IcmpEchoError &) {
        // Not allowed to open an ICMP socket: the system's ping program is.
        const QString program = m_kind == SocketKind::Auto ? PingProgram::find() : QString();
        if (program.isEmpty())
            throw;
        return PingProgram::echo(program, host, timeout);
    }
    const SocketHandle socket(fd);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    // Mixing the object's address with the process id gives different identifiers to different
    // objects and processes, cut to 16 bits. A datagram socket ignores it, because the kernel
    // chooses its own.
    const quint16 identifier = quint16((quintptr(this) >> 4) ^ quintptr(::getpid()));
    // Pre-increment: the first request carries 1, and after 65535 the number wraps to 0.
    const quint16 sequence = ++m_sequence;
    const std::vector<unsigned char> request = echoRequest(identifier, sequence);
    if (::sendto(socket.fd(), request.data(), request.size(), 0,
                 reinterpret_cast<const sockaddr *>(&target), sizeof target) < 0)
        throw IcmpEchoError(IcmpEchoError::Kind::SendFailed, systemError("sending the echo request", errno));

    using Clock = std::chrono::steady_clock;
    // A steady clock and a fixed deadline mean that foreign packets and wall-clock changes do not
    // lengthen the total wait.
    const Clock::time_point deadline = Clock::now() + timeout;
    // 65536 bytes holds any IPv4 datagram, so recvfrom never truncates one.
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return 0;
        pollfd waitFor{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&waitFor, 1, int(left.count()));
        // An interrupted poll waits again with the time that is left.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t n = ::recvfrom(socket.fd(), buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (n < 0)
            continue;  // EINTR or a transient error: wait on until the deadline
        // Replies from any other address are skipped.
        if (from.sin_addr.s_addr != target.sin_addr.s_addr)
            continue;
        const int length = matchingReply(buffer.data(), int(n), raw, identifier, sequence);
        if (length > 0)
            return length;
    }
}

#else

int SystemIcmpEcho::echo(const QString &host, std::chrono::milliseconds)
{
    // BadHost is still reported before NoSocket, as on Unix.
    if (!parseIpv4Text(host, nullptr))
        throw IcmpEchoError(IcmpEchoError::Kind::BadHost,
                            QStringLiteral("not an IPv4 address: \"%1\"").arg(host));
    throw IcmpEchoError(IcmpEchoError::Kind::NoSocket,
                        QStringLiteral("no ICMP echo client on this platform"));
}

#endif
