#include "foundation/ProgramRunner.h"

#include "platform/ProcessLaunch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace UComon {

namespace {

std::chrono::milliseconds limit{150000};

}  // namespace

std::chrono::milliseconds startProgramLimit()
{
    return limit;
}

void setStartProgramLimit(std::chrono::milliseconds value)
{
    limit = value;
}

bool startProgram(const QString &NomeSW, const QStringList &Parameter, bool tipo)
{
    Q_UNUSED(tipo);  // the platform's programs have no window state to choose
    LaunchedProcess process;
    if (!process.start(NomeSW, Parameter))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (process.running() && clock.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace UComon
