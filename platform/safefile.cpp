#include "platform/safefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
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

// Unbuffered, so a short write shows in write()'s count: a buffered QSaveFile
// (Qt 6.4) drops what a full card refuses and still commits.
bool openUnbuffered(QSaveFile& out)
{
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

InPlaceWrite inPlaceWrite = nullptr;
bool cannotReserve = false;

// How many of the bytes were written, from the first on; all of them
// unless a write failed.
qsizetype writeAt(int fd, const char* bytes, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = inPlaceWrite ? inPlaceWrite(fd, bytes + done, size_t(size - done), off_t(at + done))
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

std::optional<QByteArray> readAll(int fd)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, off_t(bytes.size()));
        if (n > 0)
            bytes.append(chunk, n);
        else if (n == 0)
            return bytes;
        else if (errno != EINTR)
            return std::nullopt;
    }
}

bool hasLength(int fd, qsizetype length)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_size == off_t(length);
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
    return ::ftruncate(fd, off_t(length)) == 0 && ::fsync(fd) == 0 && hasLength(fd, length);
}

// Rewrites the file itself. Its old bytes are kept, and room for a longer
// file is taken first, so that no old byte is overwritten before the new
// ones are sure to fit; if a later step still fails (an I/O error, a file
// size limit), the old bytes are written back. What the file holds then
// decides the report.
WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = openRegular(path, O_RDWR);
    if (fd < 0)
        return WriteResult::leftAsItWas;
    const std::optional<QByteArray> old = readAll(fd);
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
    const bool cut = settle(fd, old->size());
    const std::optional<QByteArray> now = readAll(fd);
    ::close(fd);
    return cut && now == old ? WriteResult::leftAsItWas : WriteResult::mayBeDamaged;
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    if (!regularOrMissing(path))
        return WriteResult::leftAsItWas;
    QSaveFile out(path);
    if (!openUnbuffered(out))
        return QFileInfo::exists(path) ? writeInPlace(path, bytes) : WriteResult::leftAsItWas;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return WriteResult::leftAsItWas;
    }
    return out.commit() ? WriteResult::written : WriteResult::leftAsItWas;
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

void SetInPlaceFaultsForTest(InPlaceWrite write, bool unreservable)
{
    inPlaceWrite = write;
    cannotReserve = unreservable;
}

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    const QString canonicalFirst = first.canonicalFilePath();
    return !canonicalFirst.isEmpty() && canonicalFirst == second.canonicalFilePath();
}
