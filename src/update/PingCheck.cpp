#include "update/PingCheck.h"

#include "platform/IcmpEcho.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

SystemPingClock::SystemPingClock()
{
    m_clock.start();
}

qint64 SystemPingClock::nowMs()
{
    return m_clock.elapsed();
}

void SystemPingClock::pauseMs(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
    QCoreApplication::processEvents();
}

int pingReplyState(int bytesReceived)
{
    return bytesReceived > 0 ? 1 : 2;
}

PingOutcome runPingCheck(IcmpEcho &echo, PingClock &clock, const std::function<QString()> &host,
                           const std::function<void(int bytesReceived)> &reply)
{
    using namespace PingTiming;
    try {
        const qint64 start = clock.nowMs();
        int state = 0;  // reset once per check, not before each request
        int successes = 0;
        do {
            const int bytes = echo.Echo(host(), std::chrono::milliseconds(ReplyTimeoutMs));
            state = pingReplyState(bytes);
            if (reply)
                reply(bytes);
            // The client reports before it returns, so one step lets the
            // window catch up before the next request.
            clock.pauseMs(StepMs);
            if (state == 1)
                ++successes;
        } while (successes < SuccessesWanted && clock.nowMs() - start <= WindowMs);
        return state == 1 ? PingOutcome::Found : PingOutcome::NotFound;
    } catch (const IcmpEchoError &error) {
        return error.kind() == IcmpEchoError::Kind::NoSocket ? PingOutcome::NoEcho : PingOutcome::BadHost;
    } catch (const std::exception &) {
        return PingOutcome::BadHost;
    }
}
