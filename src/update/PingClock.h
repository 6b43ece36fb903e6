#pragma once

#include <QtGlobal>

// Time and waiting of the ping check; tests put a virtual clock in.
class PingClock {
public:
    virtual ~PingClock() = default;

    virtual qint64 nowMs() = 0;
    // Sleeps ms milliseconds, then lets the application handle what is
    // pending, so that the window stays responsive during a check.
    virtual void pauseMs(int ms) = 0;
};
