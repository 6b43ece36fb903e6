#pragma once

// Disk fixtures of the tests of writing: reading and writing raw files, a
// snapshot of a folder to show nothing changed, and a full disk (a small
// tmpfs, or a file-size limit where no tmpfs can be mounted).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStorageInfo>
#include <QString>

#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace DiskFixtures {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry under a folder, links not followed: kind and content (a
// link's target, a file's bytes, a mode).
inline QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString key = QDir(root).relativeFilePath(path);
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        const QByteArray mode = QByteArray::number(st.st_mode & 07777, 8) + ':';
        if (info.isSymLink())
            entries.insert(key, "link:" + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            entries.insert(key, "folder:" + mode);
        else
            entries.insert(key, "file:" + mode + readAll(path));
    }
    return entries;
}

// A small tmpfs over a folder for as long as it lives; only the
// super-user can make one.
class SmallDisk {
public:
    SmallDisk(const QString &path, int kib) : m_path(QFile::encodeName(path))
    {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// A file-size limit for this process while it lives, with the signal that
// would end the process at the limit ignored: a write past it fails instead.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// Fills the disk of a folder until keep bytes are free.
inline bool fillDisk(const QString &folder, qint64 keep)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    for (qint64 written = 0; written + keep < free; written += block.size()) {
        if (filler.write(block) != block.size())
            break;
    }
    return true;
}

}  // namespace DiskFixtures
