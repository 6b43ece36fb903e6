#pragma once

#include <QString>

#include <functional>

class IcmpEcho;
class PingClock;

// Whether the device answers at an address: echo requests to the host
// (read again before each request) until two replies with data came or the
// window of 10 s is over; the last reply decides.
class PingCheck {
public:
    static constexpr int ReplyTimeoutMs = 400;  // one echo request
    static constexpr int StepMs = 10;           // pause between waits for a reply
    static constexpr int WindowMs = 10000;      // the whole check
    static constexpr int SuccessesWanted = 2;

    enum class Outcome {
        Found,     // the last reply carried data
        NotFound,  // no reply, or the last one carried none
        BadHost,   // the echo client could not use the address
        NoEcho     // this computer can send no echo at all (no socket, no program)
    };

    // What the last reply of a check left.
    enum class Reply {
        None,        // no reply yet
        WithData,    // a reply with data came
        WithoutData  // no reply within the time-out, or one without data
    };
    static Reply replyOf(int bytesReceived);

    // Neither is owned; both must outlive the check.
    PingCheck(IcmpEcho &echo, PingClock &clock);

    // Runs one check. onReply(bytes) is told every reply, as the client's
    // reply event. An error of the echo client ends the check with BadHost,
    // or with NoEcho when the computer cannot send echo requests at all.
    Outcome run(const std::function<QString()> &host,
                const std::function<void(int bytesReceived)> &onReply = {}) const;

private:
    IcmpEcho &m_echo;
    PingClock &m_clock;
};
