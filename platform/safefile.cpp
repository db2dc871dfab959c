#include "platform/safefile.h"

#include "platform/safefile_testing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isRegular(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

// Links followed, as every open follows them.
bool isRegularFile(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && isRegular(status);
}

// A regular file, or nothing at all there (not even a dangling link):
// what may be replaced by a new file.
bool regularOrMissing(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    return isRegularFile(name) || (::lstat(name.constData(), &status) != 0 && errno == ENOENT);
}

// Opens without blocking (a FIFO swapped in after the first look would
// otherwise wait for a writer) and keeps the descriptor only when it is a
// regular file. -1 when refused.
int openRegular(const QString& path, int access)
{
    const int fd = ::open(QFile::encodeName(path).constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !isRegular(status)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool OpenRegularFile(QFile& file, const QString& path)
{
    // Looked at first, so that a FIFO or a device is never opened at all.
    if (!isRegularFile(QFile::encodeName(path)))
        return false;
    const int fd = openRegular(path, O_RDONLY);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

namespace {

safefile_testing::WriteCall writeCall = nullptr;
safefile_testing::SyncCall syncCall = nullptr;
bool cannotReserve = false;

bool sync(int fd)
{
    return (syncCall ? syncCall(fd) : ::fsync(fd)) == 0;
}

// How many of the bytes were written, from the first on; all of them
// unless a write failed.
qsizetype writeAt(int fd, const char* bytes, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = writeCall ? writeCall(fd, bytes + done, size_t(size - done), off_t(at + done))
                                    : ::pwrite(fd, bytes + done, size_t(size - done), off_t(at + done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return done;
}

// How many bytes were read, up to size; fewer only at the end of the file.
// -1 when a read failed.
qsizetype readAt(int fd, char* bytes, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes + done, size_t(size - done), off_t(at + done));
        if (n > 0)
            done += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return -1;
    }
    return done;
}

// The file's bytes, read once into a buffer of the size it has. Nothing
// when a read fails or the file grows or shrinks meanwhile: those would
// not be the bytes to put back.
std::optional<QByteArray> readKnownSize(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size < 0
        || quint64(status.st_size) >= quint64(std::numeric_limits<qsizetype>::max()))
        return std::nullopt;
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    char more = 0;
    if (readAt(fd, bytes.data(), bytes.size(), 0) != bytes.size() || readAt(fd, &more, 1, bytes.size()) != 0)
        return std::nullopt;
    return bytes;
}

bool hasLength(int fd, qsizetype length)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_size == off_t(length);
}

// Whether the file holds exactly these bytes, read back a piece at a time
// so that no second copy of the file is held.
bool holds(int fd, const QByteArray& bytes)
{
    if (!hasLength(fd, bytes.size()))
        return false;
    char chunk[64 * 1024];
    for (qsizetype at = 0; at < bytes.size(); at += qsizetype(sizeof chunk)) {
        const qsizetype size = std::min(qsizetype(sizeof chunk), bytes.size() - at);
        if (readAt(fd, chunk, size, at) != size || std::memcmp(chunk, bytes.constData() + at, size_t(size)) != 0)
            return false;
    }
    return true;
}

// Makes the file `to` bytes long with its blocks taken, so that writing
// up to there cannot run out of room. Where the file system has no way to
// reserve, the file is grown by writing zeros past its end, which takes the
// blocks too (a cut to length would leave a hole on most file systems).
bool reserve(int fd, qsizetype from, qsizetype to)
{
    if (!cannotReserve) {
        int rc = 0;
        do
            rc = ::posix_fallocate(fd, 0, off_t(to));
        while (rc == EINTR);
        if (rc == 0)
            return hasLength(fd, to);
        if (rc != EOPNOTSUPP && rc != EINVAL && rc != ENOSYS)
            return false;
    }
    static const QByteArray zeros(64 * 1024, '\0');
    for (qsizetype at = from; at < to; at += zeros.size()) {
        const qsizetype size = std::min(zeros.size(), to - at);
        if (writeAt(fd, zeros.constData(), size, at) != size)
            return false;
    }
    return hasLength(fd, to);
}

// Ends where the file is cut to length and on disk.
bool settle(int fd, qsizetype length)
{
    return ::ftruncate(fd, off_t(length)) == 0 && sync(fd) && hasLength(fd, length);
}

// Rewrites the file itself. Its old bytes are kept, and room for a longer
// file is taken first, so that no old byte is overwritten before the new
// ones are sure to fit; if a later step still fails (an I/O error, a file
// size limit, a sync), the old bytes are written back. What the file holds
// then decides the report.
WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = openRegular(path, O_RDWR);
    if (fd < 0)
        return WriteResult::leftAsItWas;
    const std::optional<QByteArray> old = readKnownSize(fd);
    if (!old) {
        ::close(fd);
        return WriteResult::leftAsItWas;
    }
    if (bytes.size() <= old->size() || reserve(fd, old->size(), bytes.size())) {
        if (writeAt(fd, bytes.constData(), bytes.size(), 0) == bytes.size() && settle(fd, bytes.size()))
            return ::close(fd) == 0 ? WriteResult::written : WriteResult::mayBeDamaged;
        // Part of it may have gone through before the failure (a size
        // limit lets the bytes below it pass): all of the old bytes go back.
        writeAt(fd, old->constData(), old->size(), 0);
    }
    const bool back = settle(fd, old->size()) && holds(fd, *old);
    ::close(fd);
    return back ? WriteResult::leftAsItWas : WriteResult::mayBeDamaged;
}

// A new file beside the target, under a name no other file has; removed
// again unless it took the target's name.
class Temporary {
public:
    Temporary(int folder, const QByteArray& target) : folder_(folder)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            QByteArray name = target + '.';
            for (int i = 0; i < 6; ++i)
                name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            // 0666 less the umask, as for any new file.
            fd_ = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                name_ = name;
            else if (errno != EEXIST)
                return;
        }
    }
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlinkat(folder_, name_.constData(), 0);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }

    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

    bool renameTo(const QByteArray& target)
    {
        if (::renameat(folder_, name_.constData(), folder_, target.constData()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    int folder_;
    int fd_ = -1;
    QByteArray name_;
};

// The target's folder, held open to make the temporary file in, rename it
// and sync the folder after: all in the one folder, even if a path on the
// way is swapped meanwhile.
class Folder {
public:
    explicit Folder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The file a write to path replaces: through a link, the file it leads to,
// so that the link stays.
QString targetOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    if (!regularOrMissing(path))
        return WriteResult::leftAsItWas;
    const QString target = targetOf(path);
    if (target.isEmpty())
        return WriteResult::leftAsItWas;
    const bool exists = QFileInfo::exists(target);
    struct stat old {};
    if (exists) {
        // A file the user may not write is not replaced either.
        const int fd = openRegular(target, O_WRONLY);
        const bool known = fd >= 0 && ::fstat(fd, &old) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!known)
            return WriteResult::leftAsItWas;
    }
    const QFileInfo info(target);
    const QByteArray name = QFile::encodeName(info.fileName());
    const Folder folder(info.absolutePath());
    if (folder.fd() < 0)
        return exists ? writeInPlace(target, bytes) : WriteResult::leftAsItWas;
    Temporary temporary(folder.fd(), name);
    if (temporary.fd() < 0)
        return exists ? writeInPlace(target, bytes) : WriteResult::leftAsItWas;
    // The new file keeps the old one's permissions; a file system that has
    // none to set (FAT) keeps its own.
    if (exists)
        (void)::fchmod(temporary.fd(), old.st_mode & 0777);
    if (writeAt(temporary.fd(), bytes.constData(), bytes.size(), 0) != bytes.size() || !sync(temporary.fd())
        || !temporary.close() || !temporary.renameTo(name))
        return WriteResult::leftAsItWas;
    // Renamed: the old file is gone. Until the folder is on the disk, the
    // name may still lead to either, or on FAT to neither.
    return sync(folder.fd()) ? WriteResult::written : WriteResult::mayBeDamaged;
}

WriteResult CopyFileOver(const QString& source, const QString& target)
{
    if (!regularOrMissing(target))
        return WriteResult::leftAsItWas;
    const std::optional<QByteArray> bytes = ReadWholeFile(source);
    if (!bytes)
        return WriteResult::leftAsItWas;
    return WriteFileSafely(target, *bytes);
}

namespace safefile_testing {

void SetWrite(WriteCall write)
{
    writeCall = write;
}

void SetSync(SyncCall sync)
{
    syncCall = sync;
}

void SetCannotReserve(bool unreservable)
{
    cannotReserve = unreservable;
}

} // namespace safefile_testing

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    const QString canonicalFirst = first.canonicalFilePath();
    return !canonicalFirst.isEmpty() && canonicalFirst == second.canonicalFilePath();
}
