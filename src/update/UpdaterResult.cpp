/*
 * Turns an updater result into the fixed English text of the update log, with the wait shown in
 * seconds.
 */
#include "update/UpdaterResult.h"

QString waitSecondsText(std::chrono::milliseconds wait)
{
    const qint64 ms = wait.count();
    // Whole seconds show as an integer, e.g. 150000 ms gives "150". Any other wait is shown to
    // three significant digits: 300 ms gives "0.3", 12345 ms gives "12.3".
    if (ms % 1000 == 0)
        return QString::number(ms / 1000);
    return QString::number(double(ms) / 1000.0, 'g', 3);
}

QString updaterResultLogText(const UpdaterResult &result)
{
    // NotStarted, and any kind not named here, falls through to "not started".
    switch (result.kind) {
    case UpdaterResult::Kind::Finished:
        return QStringLiteral("finished");
    case UpdaterResult::Kind::Failed:
        return QStringLiteral("failed with exit code %1").arg(result.exitCode);
    case UpdaterResult::Kind::Crashed:
        return QStringLiteral("ended abnormally");
    case UpdaterResult::Kind::StillRunning:
        return QStringLiteral("still running after %1 s: its result is unknown").arg(waitSecondsText(result.waited));
    case UpdaterResult::Kind::NotStarted:
        break;
    }
    return QStringLiteral("not started");
}
