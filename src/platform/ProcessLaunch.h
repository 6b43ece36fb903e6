#pragma once

#include <QString>
#include <QStringList>

// A program started on its own: it is not ended when this object goes away,
// so an updater that outlives the wait keeps running.
class LaunchedProcess {
public:
    LaunchedProcess() = default;
    LaunchedProcess(const LaunchedProcess &) = delete;
    LaunchedProcess &operator=(const LaunchedProcess &) = delete;
    ~LaunchedProcess();

    // False when the file is missing, not executable, or cannot be started.
    bool start(const QString &program, const QStringList &arguments);
    bool running();
    qint64 pid() const { return m_pid; }

private:
    qint64 m_pid = 0;
    bool m_reaped = true;
};
