/*
 * Starts an outside program through LaunchedProcess and polls it until it ends or the limit
 * passes.
 */
#include "foundation/ProgramRunner.h"

#include "platform/ProcessLaunch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool ProgramRunner::run(const QString &program, const QStringList &arguments) const
{
    LaunchedProcess process;
    if (!process.start(program, arguments))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (process.running() && clock.elapsed() < m_limit.count()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
    // True whether the program ended or the limit stopped the wait; only a failed start gives
    // false.
    return true;
}
