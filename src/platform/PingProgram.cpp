/*
 * Runs the system ping program for one echo request and reads the reply size from its output. find
 * locates the program on the search path. echo runs it with a wait in whole seconds. A run that is
 * killed, crashes or ends with the no-reply code gives 0; any other failure throws IcmpEchoError.
 */
#include "platform/PingProgram.h"

#include "platform/SystemIcmpEcho.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace PingProgram {

namespace {

constexpr int StartMs = 2000;
constexpr int MarginMs = 2000;  // beyond the program's own wait
constexpr int ExitNoReply = 1;  // iputils and busybox: no reply came

}  // namespace

QString find()
{
    return QStandardPaths::findExecutable(QStringLiteral("ping"));
}

int echo(const QString &program, const QString &host, std::chrono::milliseconds timeout)
{
    // Rounds up to whole seconds, with at least 1: 1500 ms gives 2 and 0 ms gives 1.
    const qint64 seconds = std::max<qint64>(1, (timeout.count() + 999) / 1000);
    QProcess ping;
    ping.setProgram(program);
    ping.setArguments({QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                       QString::number(seconds), QStringLiteral("-s"),
                       QString::number(SystemIcmpEcho::PayloadSize), host});
    ping.start();
    if (!ping.waitForStarted(StartMs))
        throw IcmpEchoError(IcmpEchoError::Kind::NoSocket,
                            QStringLiteral("%1: %2").arg(program, ping.errorString()));
    // The wait covers the program's own seconds plus the margin: 2 s gives 4000 ms.
    if (!ping.waitForFinished(int(seconds * 1000) + MarginMs)) {
        // A run that overstays is killed and counts as no reply; the second wait collects the
        // killed process.
        ping.kill();
        ping.waitForFinished();
        return 0;
    }
    if (ping.exitStatus() != QProcess::NormalExit || ping.exitCode() == ExitNoReply)
        return 0;
    if (ping.exitCode() != 0)
        throw IcmpEchoError(IcmpEchoError::Kind::NoSocket,
                            QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(ping.readAllStandardError())
                                                                      .trimmed()));
    // "1032 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.05 ms"
    static const QRegularExpression reply(QStringLiteral("(\\d+) bytes from "));
    const QRegularExpressionMatch match = reply.match(QString::fromLocal8Bit(ping.readAllStandardOutput()));
    // Output without a matching "bytes from" line counts as no reply.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace PingProgram
