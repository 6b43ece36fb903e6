#pragma once

#include "advanced/RefreshClock.h"

#include <QTimer>

// The local time of the computer, and a timer for the beat.
class SystemRefreshClock : public RefreshClock {
    Q_OBJECT
public:
    explicit SystemRefreshClock(QObject *parent = nullptr);

    QDateTime now() const override;
    void start(int intervalMs) override;
    void stop() override;
    bool isRunning() const override;
    int interval() const override;

private:
    QTimer m_timer;
};
