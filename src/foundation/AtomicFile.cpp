#include "foundation/AtomicFile.h"

#include "foundation/FileReading.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxNameAttempts = 100;
constexpr int CopyChunk = 64 * 1024;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The system's text for an errno value ("No space left on device").
QString systemReason(int code)
{
    return qt_error_string(code);
}

QString linkRefusal()
{
    return QStringLiteral("it is a symbolic link; nothing is written through a link");
}

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

// An owned file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; the close's own errno when it fails (a delayed write error).
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

int openFolder(int at, const QByteArray &name, bool followLink)
{
    return ::openat(at, name.constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

// Holds an exclusive lock on a folder for as long as it lives. Writers in
// one folder take turns, so that what the folder holds under a hidden
// working name was left by a process that is gone: the lock ends with it.
class FolderLock {
public:
    explicit FolderLock(int fd) : m_fd(fd)
    {
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock() { ::flock(m_fd, LOCK_UN); }

private:
    int m_fd;
};

// The names in a folder, without "." and "..".
std::optional<QList<QByteArray>> entryNames(int folderFd)
{
    const int fd = ::dup(folderFd);
    if (fd < 0)
        return std::nullopt;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    ::rewinddir(dir);
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Removes an entry and, for a folder, everything in it; never follows a link.
void removeTree(int at, const QByteArray &name)
{
    if (::unlinkat(at, name.constData(), 0) == 0)
        return;
    const Descriptor folder(openFolder(at, name, false));
    if (!folder.valid())
        return;
    if (const auto names = entryNames(folder.get())) {
        for (const QByteArray &child : *names)
            removeTree(folder.get(), child);
    }
    ::unlinkat(at, name.constData(), AT_REMOVEDIR);
}

// Writes all of bytes; 0, or the errno of the failing write.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        left -= n;
    }
    return 0;
}

QByteArray randomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, 'x');
    for (char &c : suffix)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
    return suffix;
}

// Makes a new file in a folder with a fresh name of the prefix; the
// descriptor, the name in *name, or -1 with errno.
int createUniqueFile(int folderFd, const QByteArray &prefix, mode_t mode, QByteArray *name)
{
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        *name = prefix + randomSuffix();
        const int fd = ::openat(folderFd, name->constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int createUniqueFolder(int folderFd, const QByteArray &prefix, QByteArray *name)
{
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        *name = prefix + randomSuffix();
        if (::mkdirat(folderFd, name->constData(), 0700) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Gives a new file the mode and owner of the one it replaces.
void takeOverAttributes(int fd, const struct stat &old)
{
    ::fchmod(fd, old.st_mode & 07777);
    // Only possible for the super-user; a file keeps its owner then.
    if (::geteuid() == 0)
        (void)::fchown(fd, old.st_uid, old.st_gid);
}

// Starts writing a file's data to the disk without waiting for it, so that
// the flushes of several files overlap. Only a hint: fsync still decides.
void startWriteBack(int fd)
{
#ifdef __linux__
    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fd);
#endif
}

// Writes a new file of the given content, flushed to the disk; 0 or errno.
int writeNewFile(int fd, const QByteArray &bytes)
{
    if (const int code = writeAll(fd, bytes))
        return code;
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

// Why a file of this name in the folder cannot be replaced; empty when it
// can. linkText is the answer for a symbolic link. *old is the file's
// status when there is one.
QString replaceProblem(int folderFd, const QByteArray &name, const QString &linkText,
                       std::optional<struct stat> *old)
{
    struct stat st {};
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return QString();
        return systemReason(errno);
    }
    if (S_ISLNK(st.st_mode))
        return linkText;
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder of that name is in the way");
    if (::faccessat(folderFd, name.constData(), W_OK, 0) != 0 && errno == EACCES)
        return QStringLiteral("the file is write-protected");
    *old = st;
    return QString();
}

// Removes the files "<prefix>XXXXXX" an interrupted write left in the folder.
void removeLeftovers(int folderFd, const QByteArray &prefix)
{
    const auto names = entryNames(folderFd);
    if (!names)
        return;
    for (const QByteArray &name : *names) {
        if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
            removeTree(folderFd, name);
    }
}

// Copies a regular file's content and mode; 0 or errno.
int copyFile(int fromFolder, int toFolder, const QByteArray &name, const struct stat &st)
{
    const Descriptor in(::openat(fromFolder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!in.valid())
        return errno;
    Descriptor out(::openat(toFolder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600));
    if (!out.valid())
        return errno;
    QByteArray buffer(CopyChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        if (const int code = writeAll(out.get(), buffer.left(n)))
            return code;
    }
    takeOverAttributes(out.get(), st);
    if (::fsync(out.get()) != 0)
        return errno;
    return out.close();
}

// Puts every entry of one folder into another (hard links, copies where a
// link cannot be made, folders rebuilt, symbolic links remade as links),
// leaving out the names in skip. "" or the path of the entry that failed,
// with *code its errno.
QString carryEntries(int fromFolder, int toFolder, const QSet<QByteArray> &skip, const QString &path,
                     int *code)
{
    const auto names = entryNames(fromFolder);
    if (!names) {
        *code = errno;
        return path;
    }
    for (const QByteArray &name : *names) {
        if (skip.contains(name))
            continue;
        const QString entryPath = path + QLatin1Char('/') + QFile::decodeName(name);
        struct stat st {};
        if (::fstatat(fromFolder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;  // gone meanwhile
            *code = errno;
            return entryPath;
        }
        if (S_ISDIR(st.st_mode)) {
            if (::mkdirat(toFolder, name.constData(), 0700) != 0) {
                *code = errno;
                return entryPath;
            }
            const Descriptor from(openFolder(fromFolder, name, false));
            const Descriptor to(openFolder(toFolder, name, false));
            if (!from.valid() || !to.valid()) {
                *code = errno;
                return entryPath;
            }
            const QString failed = carryEntries(from.get(), to.get(), {}, entryPath, code);
            if (!failed.isEmpty())
                return failed;
            // Only now: a read-only folder could not have been filled.
            takeOverAttributes(to.get(), st);
            continue;
        }
        // Without AT_SYMLINK_FOLLOW a symbolic link is linked as itself.
        if (::linkat(fromFolder, name.constData(), toFolder, name.constData(), 0) == 0)
            continue;
        int failure = errno;
        if (S_ISREG(st.st_mode)) {
            failure = copyFile(fromFolder, toFolder, name, st);
        } else if (S_ISLNK(st.st_mode)) {
            QByteArray target(int(st.st_size) + 1, Qt::Uninitialized);
            const ssize_t n = ::readlinkat(fromFolder, name.constData(), target.data(), size_t(target.size()));
            failure = n < 0 ? errno
                            : (::symlinkat(target.left(n).constData(), toFolder, name.constData()) == 0 ? 0 : errno);
        }
        if (failure != 0) {
            *code = failure;
            return entryPath;
        }
    }
    return QString();
}

// Where an earlier call was interrupted between its two renames (no
// exchange), the folder is missing and its old set waits under the aside
// name: it goes back. Then whatever an earlier call left is removed.
void recoverInterrupted(int parentFd, const QByteArray &base, const QByteArray &newPrefix,
                        const QByteArray &oldPrefix)
{
    const auto names = entryNames(parentFd);
    if (!names)
        return;
    struct stat st {};
    const bool folderMissing = ::fstatat(parentFd, base.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
                               && errno == ENOENT;
    for (const QByteArray &name : *names) {
        if (folderMissing && name.startsWith(oldPrefix) && name.size() == oldPrefix.size() + 6
            && ::renameat(parentFd, name.constData(), parentFd, base.constData()) == 0) {
            ::fsync(parentFd);
            break;
        }
    }
    removeLeftovers(parentFd, newPrefix);
    removeLeftovers(parentFd, oldPrefix);
}

// Swaps the two entries of the parent in one step. Where the file system
// cannot, *aside names the place the folder was moved to before the new one
// took its place. 0 or errno.
int exchangeFolders(int parentFd, const QByteArray &staged, const QByteArray &base, const QByteArray &oldPrefix,
                    QByteArray *aside)
{
#ifdef RENAME_EXCHANGE
    if (::renameat2(parentFd, staged.constData(), parentFd, base.constData(), RENAME_EXCHANGE) == 0) {
        *aside = staged;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    // A fresh name for the old folder, free now; the parent is locked.
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        *aside = oldPrefix + randomSuffix();
        struct stat st {};
        if (::fstatat(parentFd, aside->constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            break;
    }
    if (::renameat(parentFd, base.constData(), parentFd, aside->constData()) != 0)
        return errno;
    if (::renameat(parentFd, staged.constData(), parentFd, base.constData()) != 0) {
        const int code = errno;
        ::renameat(parentFd, aside->constData(), parentFd, base.constData());
        return code;
    }
    return 0;
}

}  // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    const QByteArray name = encoded(info.fileName());
    if (name.isEmpty()) {
        setError(error, systemReason(EISDIR));
        return false;
    }
    const QByteArray folderPath = encoded(info.absolutePath());
    int folderFd = openFolder(AT_FDCWD, folderPath, true);
    // A folder that may be written but not listed: no lock and no clean-up
    // then, the write itself is the same.
    if (folderFd < 0 && errno == EACCES)
        folderFd = ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const Descriptor folder(folderFd);
    if (!folder.valid()) {
        setError(error, systemReason(errno));
        return false;
    }
    const FolderLock lock(folder.get());
    const QByteArray prefix = '.' + name + ".new-";
    removeLeftovers(folder.get(), prefix);

    std::optional<struct stat> old;
    const QString problem = replaceProblem(
        folder.get(), name, QStringLiteral("%1 is a symbolic link; nothing is written through a link").arg(path),
        &old);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return false;
    }
    QByteArray temporary;
    Descriptor file(createUniqueFile(folder.get(), prefix, old ? (old->st_mode & 0777) : 0666, &temporary));
    if (!file.valid()) {
        setError(error, systemReason(errno));
        return false;
    }
    if (old)
        takeOverAttributes(file.get(), *old);
    int code = writeNewFile(file.get(), bytes);
    if (const int closed = file.close(); code == 0)
        code = closed;
    if (code == 0 && ::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        setError(error, systemReason(code));
        return false;
    }
    ::fsync(folder.get());
    return true;
}

bool replaceFilesTogether(const QString &folder, const QList<FolderFile> &files, QString *error)
{
    const QFileInfo info(folder);
    const QByteArray base = encoded(info.fileName());
    const QString missing = QStringLiteral("%1: the folder does not exist").arg(folder);
    const Descriptor parent(openFolder(AT_FDCWD, encoded(info.absolutePath()), true));
    if (!parent.valid() || base.isEmpty()) {
        setError(error, missing);
        return false;
    }
    const FolderLock lock(parent.get());
    const QByteArray newPrefix = '.' + base + ".new-";
    const QByteArray oldPrefix = '.' + base + ".old-";
    recoverInterrupted(parent.get(), base, newPrefix, oldPrefix);

    struct stat folderStatus {};
    if (::fstatat(parent.get(), base.constData(), &folderStatus, AT_SYMLINK_NOFOLLOW) != 0
        || !(S_ISDIR(folderStatus.st_mode) || S_ISLNK(folderStatus.st_mode))) {
        setError(error, missing);
        return false;
    }
    if (S_ISLNK(folderStatus.st_mode)) {
        setError(error, QStringLiteral("%1: cannot be written: %2").arg(folder, linkRefusal()));
        return false;
    }
    // The new set takes the folder's place, so the folder itself need not be
    // writable; one the user made read-only is still respected.
    if (::faccessat(parent.get(), base.constData(), W_OK, 0) != 0 && errno == EACCES) {
        setError(error, QStringLiteral("%1: cannot be written: the folder is write-protected").arg(folder));
        return false;
    }
    const Descriptor current(openFolder(parent.get(), base, false));
    if (!current.valid()) {
        setError(error, QStringLiteral("%1: cannot be written: %2").arg(folder, systemReason(errno)));
        return false;
    }

    // Every file is checked before anything is made.
    QSet<QByteArray> setNames;
    QList<std::optional<struct stat>> olds;
    for (const FolderFile &file : files) {
        const QByteArray name = encoded(file.name);
        std::optional<struct stat> old;
        const QString problem = replaceProblem(current.get(), name, linkRefusal(), &old);
        if (!problem.isEmpty()) {
            setError(error, QStringLiteral("%1/%2: cannot be written: %3").arg(folder, file.name, problem));
            return false;
        }
        setNames.insert(name);
        olds.append(old);
    }

    QByteArray staged;
    if (const int code = createUniqueFolder(parent.get(), newPrefix, &staged)) {
        setError(error, QStringLiteral("%1: cannot be written: %2").arg(folder, systemReason(code)));
        return false;
    }
    // From here on a failure removes the half-made set.
    const auto fail = [&](const QString &text) {
        removeTree(parent.get(), staged);
        setError(error, text);
        return false;
    };
    const Descriptor next(openFolder(parent.get(), staged, false));
    if (!next.valid())
        return fail(QStringLiteral("%1: cannot be written: %2").arg(folder, systemReason(errno)));

    int code = 0;
    const QString failed = carryEntries(current.get(), next.get(), setNames, folder, &code);
    if (!failed.isEmpty())
        return fail(QStringLiteral("%1: cannot be kept: %2").arg(failed, systemReason(code)));

    // All files are written first, their write-back started at once, and
    // only then flushed one by one: the disk takes them in one go instead
    // of a full flush per file.
    std::vector<std::unique_ptr<Descriptor>> written;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QByteArray name = encoded(files.at(i).name);
        const std::optional<struct stat> &old = olds.at(i);
        auto file = std::make_unique<Descriptor>(::openat(next.get(), name.constData(),
                                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                                          old ? (old->st_mode & 0777) : 0666));
        code = file->valid() ? 0 : errno;
        if (code == 0) {
            if (old)
                takeOverAttributes(file->get(), *old);
            code = writeAll(file->get(), files.at(i).bytes);
        }
        if (code != 0)
            return fail(QStringLiteral("%1/%2: cannot be written: %3").arg(folder, files.at(i).name,
                                                                            systemReason(code)));
        startWriteBack(file->get());
        written.push_back(std::move(file));
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        Descriptor &file = *written.at(size_t(i));
        code = ::fsync(file.get()) == 0 ? 0 : errno;
        if (const int closed = file.close(); code == 0)
            code = closed;
        if (code != 0)
            return fail(QStringLiteral("%1/%2: cannot be written: %3").arg(folder, files.at(i).name,
                                                                            systemReason(code)));
    }
    takeOverAttributes(next.get(), folderStatus);
    if (::fsync(next.get()) != 0)
        return fail(QStringLiteral("%1: cannot be written: %2").arg(folder, systemReason(errno)));

    QByteArray aside;
    if (const int exchangeCode = exchangeFolders(parent.get(), staged, base, oldPrefix, &aside))
        return fail(QStringLiteral("%1: cannot be written: %2").arg(folder, systemReason(exchangeCode)));
    ::fsync(parent.get());

    // Entries made in the old folder while the new set was built move over.
    if (const auto names = entryNames(current.get())) {
        for (const QByteArray &name : *names) {
            struct stat st {};
            if (!setNames.contains(name)
                && ::fstatat(next.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
                ::renameat(current.get(), name.constData(), next.get(), name.constData());
        }
    }
    removeTree(parent.get(), aside);
    return true;
}

QByteArray xmlDocumentBytes(const QDomDocument &document)
{
    return document.toByteArray(-1);
}

bool writeXmlDocument(const QString &path, const QDomDocument &document, QString *error)
{
    return writeFileAtomically(path, xmlDocumentBytes(document), error);
}
QString xmlSafeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

QString backupPathOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

bool keepBackupCopy(const QString &path, QString *error)
{
    const FileBytes old = readBoundedFile(path);
    if (!old.loaded()) {
        if (error)
            *error = old.missing() ? QStringLiteral("the file does not exist") : old.error;
        return false;
    }
    return writeFileAtomically(backupPathOf(path), old.value, error);
}
