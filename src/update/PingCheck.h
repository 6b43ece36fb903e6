#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

class IcmpEcho;

// Time and waiting of the ping check; tests put a virtual clock in.
class PingClock {
public:
    virtual ~PingClock() = default;
    virtual qint64 nowMs() = 0;
    // Sleeps ms milliseconds, then lets the application handle what is
    // pending, so that the window stays responsive during a check.
    virtual void pauseMs(int ms) = 0;
};

class SystemPingClock : public PingClock {
public:
    SystemPingClock();
    qint64 nowMs() override;
    void pauseMs(int ms) override;

private:
    QElapsedTimer m_clock;
};

namespace PingTiming {
constexpr int ReplyTimeoutMs = 400;  // one echo request
constexpr int StepMs = 10;           // pause between waits for a reply
constexpr int WindowMs = 10000;      // the whole check
constexpr int SuccessesWanted = 2;
}  // namespace PingTiming

enum class PingOutcome {
    Found,    // the last reply carried data
    NotFound, // no reply, or the last one carried none
    BadHost,  // the echo client could not use the address
    NoEcho    // this computer can send no echo at all (no socket, no program)
};

// The state a reply leaves: 1 when it carried data, else 2 (0: none yet).
int pingReplyState(int bytesReceived);

// Echo requests to host() (read again before each request) until two
// replies with data came or the window of 10 s is over; the last reply
// decides. reply(bytes) is told every outcome, as the client's reply
// event. An error of the echo client ends the check with BadHost, or with
// NoEcho when the computer cannot send echo requests at all.
PingOutcome runPingCheck(IcmpEcho &echo, PingClock &clock, const std::function<QString()> &host,
                           const std::function<void(int bytesReceived)> &reply);
