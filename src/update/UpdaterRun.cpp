/*
 * Runs the outside updater without blocking and reports how it ended. start launches the program
 * and arms a single-shot timer of the wait limit. Whichever comes first, the program's end in
 * onFinished or the timer in onLimit, clears m_waiting and emits ended. An end that comes after
 * the limit finds m_waiting already false and is sent through endedLate instead. The destructor
 * hands a still-running process over to its own deletion, so the program is never killed.
 */
#include "update/UpdaterRun.h"

#include <QFileInfo>

UpdaterRun::UpdaterRun(std::chrono::milliseconds limit, QObject *parent)
    : QObject(parent)
    , m_limit(limit)
{
    m_limitTimer.setSingleShot(true);
    connect(&m_limitTimer, &QTimer::timeout, this, &UpdaterRun::onLimit);
}

UpdaterRun::~UpdaterRun()
{
    if (running()) {
        // QProcess kills its program when destroyed: the object is let go
        // instead, so the updater finishes its work, and goes away itself
        // once the program has ended and been collected.
        QProcess *process = m_process.release();
        // Without this, the process would still call onFinished on an object that no longer
        // exists.
        process->disconnect(this);
        // The process has no parent, so this connection is what frees it once the program ends.
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
}

bool UpdaterRun::start(const QString &program)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(info.absoluteFilePath());
    m_process->setWorkingDirectory(info.absolutePath());
    // Its output goes where the configurator's goes rather than piling up
    // unread in memory.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    // Connected before the program starts, so that an immediate exit is not missed.
    connect(m_process.get(), &QProcess::finished, this, &UpdaterRun::onFinished);
    // Started before the program starts, so the elapsed time includes start-up.
    m_clock.start();
    m_process->start();
    // waitForStarted blocks until the program runs or fails to start. On failure the process is
    // dropped and m_waiting stays false, so ended is never emitted.
    if (!m_process->waitForStarted()) {
        m_process.reset();
        return false;
    }
    m_processId = m_process->processId();
    m_waiting = true;
    m_limitTimer.start(m_limit);
    return true;
}

bool UpdaterRun::running() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 UpdaterRun::elapsedMs() const
{
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

void UpdaterRun::onFinished(int exitCode, QProcess::ExitStatus status)
{
    UpdaterResult result;
    if (status == QProcess::CrashExit)
        result.kind = UpdaterResult::Kind::Crashed;
    else if (exitCode == 0)
        result.kind = UpdaterResult::Kind::Finished;
    else
        result.kind = UpdaterResult::Kind::Failed;
    // A crash carries no meaningful exit code, so exitCode is 0 for Crashed.
    result.exitCode = status == QProcess::CrashExit ? 0 : exitCode;
    // After the limit has fired, m_waiting is already false. The real end is then reported through
    // endedLate, which keeps ended to a single emission.
    if (m_waiting) {
        m_waiting = false;
        m_limitTimer.stop();
        emit ended(result);
    } else {
        emit endedLate(result);
    }
}

void UpdaterRun::onLimit()
{
    // Guards against a timeout that was already queued when the program finished first.
    if (!m_waiting)
        return;
    m_waiting = false;
    UpdaterResult result;
    result.kind = UpdaterResult::Kind::StillRunning;
    result.waited = m_limit;
    emit ended(result);
}
