#pragma once

#include "advanced/RefreshClock.h"

// A clock for tests: its time is set by hand and it beats only when told,
// and only while the page has started it.
class ManualRefreshClock : public RefreshClock {
public:
    explicit ManualRefreshClock(const QDateTime &now) : m_now(now) {}

    QDateTime now() const override { return m_now; }
    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        m_running = true;
    }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    int interval() const override { return m_interval; }

    void setNow(const QDateTime &now) { m_now = now; }
    // One beat, as the interval's end would give; false when stopped.
    bool beatOnce()
    {
        if (!m_running)
            return false;
        emit beat();
        return true;
    }

private:
    QDateTime m_now;
    int m_interval = 0;
    bool m_running = false;
};
