#pragma once

#include "update/PingClock.h"

#include <QElapsedTimer>

// The real clock of the ping check: a monotonic timer and real sleeps.
class SystemPingClock : public PingClock {
public:
    SystemPingClock();

    qint64 nowMs() override;
    void pauseMs(int ms) override;

private:
    QElapsedTimer m_clock;
};
