#include "foundation/FileReading.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileBytes refused(const QString &error)
{
    FileBytes result;
    result.status = LoadStatus::Malformed;
    result.error = error;
    return result;
}

// Why a file of this type is not read; empty for a regular file.
QString typeFault(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    return QStringLiteral("it is not a regular file");
}

}  // namespace

QString tooLargeMessage(qint64 limit)
{
    return QStringLiteral("it is larger than the %1 MiB a file read by the configurator may have")
        .arg(limit / (1024 * 1024));
}

FileBytes readBoundedFile(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // The type is checked before opening: opening a FIFO would wait for a
    // writer, and a device may never end.
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileBytes{};
        return refused(QStringLiteral("it cannot be read: %1").arg(systemReason(errno)));
    }
    if (const QString fault = typeFault(info.st_mode); !fault.isEmpty())
        return refused(fault);
    if (info.st_size > limit)
        return refused(tooLargeMessage(limit));

    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refused(QStringLiteral("it cannot be read: %1").arg(systemReason(errno)));
    FileBytes result;
    // Checked again on what was opened, in case the path changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString fault = S_ISREG(info.st_mode) ? systemReason(errno) : typeFault(info.st_mode);
        ::close(fd);
        return refused(fault);
    }
    // One byte more than the limit tells a file that grew past it.
    QByteArray bytes(qMin<qint64>(info.st_size, limit) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                break;
            bytes.resize(qMin<qint64>(limit + 1, used * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return refused(QStringLiteral("it cannot be read: %1").arg(systemReason(error)));
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    if (used > limit)
        return refused(tooLargeMessage(limit));
    bytes.truncate(used);
    result.status = LoadStatus::Loaded;
    result.value = bytes;
    return result;
}
