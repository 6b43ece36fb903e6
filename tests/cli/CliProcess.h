#pragma once

// qx7240-cli run as a process by the command-line tests.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace CliProcess {

struct Run {
    int exitCode = -1;  // -1 when it did not end normally
    QByteArray out;     // standard output, byte for byte
    QString err;

    QString outText() const { return QString::fromLocal8Bit(out); }
};

inline QString program()
{
    return qEnvironmentVariable("QX_BINARY_DIR") + QStringLiteral("/cli/qx7240-cli");
}

// Runs the program with args in workingDir (the test's own when empty).
inline Run run(const QStringList &args, const QString &workingDir = QString())
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program(), args);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

inline QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace CliProcess
