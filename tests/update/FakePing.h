#pragma once

#include "platform/IcmpEcho.h"
#include "update/PingClock.h"

#include <QList>
#include <QStringList>

// A virtual clock: pauses move it on at once (after letting the
// application handle its events), so a check of 10 s takes no real time.
class FakeClock : public PingClock {
public:
    qint64 nowMs() override;
    void pauseMs(int ms) override;
    void advance(qint64 ms);

private:
    qint64 m_now = 0;
};

// An echo client that plays a script: each entry is the byte count of one
// reply (0: no reply, the time-out passes on the clock), NoHost raises the
// error of an unusable host text. After the script its last entry repeats.
// Nothing is sent anywhere.
class ScriptedEcho : public IcmpEcho {
public:
    static constexpr int NoHost = -1;
    static constexpr int NoSocket = -2;  // raises the error of a computer that cannot ping
    static constexpr int ReplyTimeMs = 2;

    ScriptedEcho(FakeClock &clock, QList<int> script);
    int echo(const QString &host, std::chrono::milliseconds timeout) override;

    // The host of every request, in order.
    const QStringList &hosts() const { return m_hosts; }

private:
    FakeClock &m_clock;
    QList<int> m_script;
    QStringList m_hosts;
};
