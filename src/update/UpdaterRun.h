#pragma once

#include "update/UpdaterResult.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <memory>

// One run of the outside updater, watched without blocking: the program is
// started in its own folder without arguments and the event loop goes on.
// ended() comes once, when the program ends or the wait limit is reached,
// whichever is first. A program still running at the limit is left to run;
// its later end is still collected (no zombie is left) and told through
// endedLate().
class UpdaterRun : public QObject {
    Q_OBJECT
public:
    explicit UpdaterRun(std::chrono::milliseconds limit, QObject *parent = nullptr);
    // A program still running is not ended: an interrupted load could leave
    // the device without a usable firmware.
    ~UpdaterRun() override;

    // False when the file is missing, not executable or cannot be started.
    bool start(const QString &program);

    // Started, and neither ended nor past the limit.
    bool waiting() const { return m_waiting; }
    // The program's process is still alive.
    bool running() const;
    qint64 elapsedMs() const;
    qint64 processId() const { return m_processId; }
    std::chrono::milliseconds limit() const { return m_limit; }

signals:
    void ended(const UpdaterResult &result);
    void endedLate(const UpdaterResult &result);

private:
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onLimit();

    std::chrono::milliseconds m_limit;
    std::unique_ptr<QProcess> m_process;
    QTimer m_limitTimer;
    QElapsedTimer m_clock;
    qint64 m_processId = 0;
    bool m_waiting = false;
};
