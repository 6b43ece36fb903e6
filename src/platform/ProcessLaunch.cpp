#include "platform/ProcessLaunch.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// A direct fork/exec child, so that its end can be seen through waitpid.
// A child still running when this object goes away is left running; the
// kernel hands it to init when the configurator ends.

LaunchedProcess::~LaunchedProcess()
{
    if (!m_reaped && m_pid > 0)
        waitpid(static_cast<pid_t>(m_pid), nullptr, WNOHANG);
}

bool LaunchedProcess::start(const QString &program, const QStringList &arguments)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    std::vector<QByteArray> storage;
    storage.push_back(path);
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    const QByteArray dir = QFile::encodeName(info.absolutePath());
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        // Child: the working folder is the program's own folder.
        if (chdir(dir.constData()) == 0)
            execv(argv[0], argv.data());
        const char failed = 1;
        [[maybe_unused]] const ssize_t w = write(pipeFds[1], &failed, 1);
        _exit(127);
    }
    close(pipeFds[1]);
    char failed = 0;
    ssize_t n;
    do {
        n = read(pipeFds[0], &failed, 1);
    } while (n < 0 && errno == EINTR);
    close(pipeFds[0]);
    m_pid = pid;
    m_reaped = false;
    if (n == 1) {  // exec failed: the pipe carried the child's word
        waitpid(pid, nullptr, 0);
        m_reaped = true;
        return false;
    }
    return true;
}

bool LaunchedProcess::running()
{
    if (m_reaped || m_pid <= 0)
        return false;
    int status = 0;
    const pid_t r = waitpid(static_cast<pid_t>(m_pid), &status, WNOHANG);
    if (r == 0)
        return true;
    m_reaped = true;
    return false;
}
