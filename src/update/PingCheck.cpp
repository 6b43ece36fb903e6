/*
 * Decides whether a host answers echo requests. run sends requests through the IcmpEcho client,
 * calling host() again before each one, and counts replies with data until two have come or the
 * clock shows the window has passed. The kind of the last reply alone sets the outcome, so a reply
 * with data followed by a silent one gives NotFound. Errors from the echo client end the check at
 * once.
 */
#include "update/PingCheck.h"

#include "platform/IcmpEcho.h"
#include "update/PingClock.h"

#include <chrono>

PingCheck::Reply PingCheck::replyOf(int bytesReceived)
{
    return bytesReceived > 0 ? Reply::WithData : Reply::WithoutData;
}

PingCheck::PingCheck(IcmpEcho &echo, PingClock &clock)
    : m_echo(echo)
    , m_clock(clock)
{
}

PingCheck::Outcome PingCheck::run(const std::function<QString()> &host,
                                  const std::function<void(int bytesReceived)> &onReply) const
{
    try {
        const qint64 start = m_clock.nowMs();
        Reply last = Reply::None;  // reset once per check, not before each request
        int successes = 0;
        do {
            const int bytes = m_echo.echo(host(), std::chrono::milliseconds(ReplyTimeoutMs));
            last = replyOf(bytes);
            if (onReply)
                onReply(bytes);
            // The client reports before it returns, so one step lets the
            // window catch up before the next request.
            m_clock.pauseMs(StepMs);
            if (last == Reply::WithData)
                ++successes;
        } while (successes < SuccessesWanted && m_clock.nowMs() - start <= WindowMs);
        return last == Reply::WithData ? Outcome::Found : Outcome::NotFound;
    } catch (const IcmpEchoError &error) {
        // Only a NoSocket error means echo is impossible; any other client error, and any
        // std::exception from host() or onReply, gives BadHost.
        return error.kind() == IcmpEchoError::Kind::NoSocket ? Outcome::NoEcho : Outcome::BadHost;
    } catch (const std::exception &) {
        return Outcome::BadHost;
    }
}
