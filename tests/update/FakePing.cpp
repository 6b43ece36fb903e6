/*
 * Fakes for the ping check: FakeClock counts virtual milliseconds that move only through pauseMs()
 * and advance(), and ScriptedEcho moves that shared clock as each scripted echo would.
 */
#include "FakePing.h"

#include <QCoreApplication>

qint64 FakeClock::nowMs()
{
    return m_now;
}

void FakeClock::pauseMs(int ms)
{
    QCoreApplication::processEvents();
    m_now += ms;
}

void FakeClock::advance(qint64 ms)
{
    m_now += ms;
}

ScriptedEcho::ScriptedEcho(FakeClock &clock, QList<int> script)
    : m_clock(clock)
    , m_script(std::move(script))
{
}

int ScriptedEcho::echo(const QString &host, std::chrono::milliseconds timeout)
{
    // The entry is taken at the count of hosts seen so far; past the end the last entry repeats,
    // and an empty script gives 0.
    const int entry = m_script.value(m_hosts.size(), m_script.isEmpty() ? 0 : m_script.last());
    m_hosts << host;
    if (entry == NoHost)
        throw IcmpEchoError(IcmpEchoError::Kind::BadHost, QStringLiteral("scripted bad host"));
    if (entry == NoSocket)
        throw IcmpEchoError(IcmpEchoError::Kind::NoSocket, QStringLiteral("scripted: no ICMP socket"));
    m_clock.advance(entry > 0 ? ReplyTimeMs : timeout.count());
    return entry;
}
