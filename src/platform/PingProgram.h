#pragma once

#include <QString>

#include <chrono>

// The system's ping program, for an echo request where this process may
// not open an ICMP socket itself (Linux without an unprivileged ICMP
// group range): the program is installed with the right to do so.
namespace PingProgram {

// The ping program found on the search path; empty when there is none.
QString find();

// Sends one echo request with the payload size of the echo client through
// program and waits up to timeout (rounded up to whole seconds) for the
// reply. Returns the bytes of the reply (ICMP header and data), 0 when none
// came. host must be a dotted IPv4 address already checked. Throws
// IcmpEchoError (NoSocket) when the program cannot start or cannot send.
int echo(const QString &program, const QString &host, std::chrono::milliseconds timeout);

}  // namespace PingProgram
