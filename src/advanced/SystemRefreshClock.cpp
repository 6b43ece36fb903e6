/*
 * Backs the refresh clock with the computer's local time and one QTimer whose every timeout is
 * re-emitted as beat. start, stop and both queries go straight to that timer.
 */
#include "advanced/SystemRefreshClock.h"

SystemRefreshClock::SystemRefreshClock(QObject *parent)
    : RefreshClock(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &RefreshClock::beat);
}

QDateTime SystemRefreshClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemRefreshClock::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void SystemRefreshClock::stop()
{
    m_timer.stop();
}

bool SystemRefreshClock::isRunning() const
{
    return m_timer.isActive();
}

int SystemRefreshClock::interval() const
{
    return m_timer.interval();
}
