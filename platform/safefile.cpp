#include "platform/safefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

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

// Rewrites the file itself. The new bytes go over the old ones before the
// file is cut to their length, so a file that does not grow never needs
// room the card may not have.
bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = openRegular(path, O_WRONLY);
    if (fd < 0)
        return false;
    bool written = true;
    for (qsizetype at = 0; written && at < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + at, size_t(bytes.size() - at), off_t(at));
        if (n > 0)
            at += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            written = false;
    }
    written = written && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    if (!regularOrMissing(path))
        return false;
    QSaveFile out(path);
    if (!openUnbuffered(out))
        return QFileInfo::exists(path) && writeInPlace(path, bytes);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool CopyFileOver(const QString& source, const QString& target)
{
    QFile in;
    if (!regularOrMissing(target) || !OpenRegularFile(in, source))
        return false;
    QSaveFile out(target);
    if (!openUnbuffered(out))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if ((bytes.isEmpty() && in.error() != QFileDevice::NoError) || out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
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
