#pragma once

#include <QDateTime>
#include <QObject>

// The time and the beat of the Advance Functions page: the time stamps of
// replies and datagrams, and the beat that reads the shown grid again while
// auto-refresh is on. The system's clock is SystemRefreshClock; tests put a
// clock in that they move and beat by hand.
class RefreshClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QDateTime now() const = 0;

    // Beats every intervalMs milliseconds from now on, until stop(); a new
    // start replaces the interval and starts counting again.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual int interval() const = 0;  // of the last start, in milliseconds

signals:
    void beat();
};
