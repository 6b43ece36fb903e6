/*
 * Gives the ping check real time: a timer started at construction, and blocking sleeps that then
 * process pending events.
 */
#include "update/SystemPingClock.h"

#include <QCoreApplication>
#include <QThread>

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
