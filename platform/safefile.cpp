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
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
safefile_testing::ReadCall readCall = nullptr;
safefile_testing::SyncCall syncCall = nullptr;
safefile_testing::CreateCall createCall = nullptr;
safefile_testing::CloseCall closeCall = nullptr;
safefile_testing::SetAttributeCall setAttributeCall = nullptr;
bool cannotReserve = false;

bool sync(int fd)
{
    return (syncCall ? syncCall(fd) : ::fsync(fd)) == 0;
}

// The close of a file written: a failure means its bytes may not be on the disk.
bool closeWritten(int fd)
{
    return (closeCall ? closeCall(fd) : ::close(fd)) == 0;
}

// How many of the bytes were written, from the first on; all of them
// unless a write failed, which leaves errno set.
qsizetype writeAt(int fd, const char* bytes, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = writeCall ? writeCall(fd, bytes + done, size_t(size - done), off_t(at + done))
                                    : ::pwrite(fd, bytes + done, size_t(size - done), off_t(at + done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0)
                errno = EIO;
            break;
        }
    }
    return done;
}

// How many bytes were read, up to size; fewer only at the end of the file.
// -1 when a read failed.
qsizetype readAt(int fd, char* bytes, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = readCall ? readCall(fd, bytes + done, size_t(size - done), off_t(at + done))
                                   : ::pread(fd, bytes + done, size_t(size - done), off_t(at + done));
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
            return closeWritten(fd) ? WriteResult::written : WriteResult::mayBeDamaged;
        // Part of it may have gone through before the failure (a size
        // limit lets the bytes below it pass): all of the old bytes go back.
        writeAt(fd, old->constData(), old->size(), 0);
    }
    const bool back = settle(fd, old->size()) && holds(fd, *old);
    ::close(fd);
    return back ? WriteResult::leftAsItWas : WriteResult::mayBeDamaged;
}

// A new file beside the target, under a name no other file has; removed
// again unless it took the target's name. error() says why none was made.
class Temporary {
public:
    Temporary(int folder, const QByteArray& target, mode_t mode) : folder_(folder)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            QByteArray name = target + '.';
            for (int i = 0; i < 6; ++i)
                name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
            fd_ = createCall ? createCall(folder, name.constData(), flags, mode)
                             : ::openat(folder, name.constData(), flags, mode);
            error_ = errno;
            if (fd_ >= 0)
                name_ = name;
            else if (error_ != EEXIST)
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
    int error() const { return error_; }

    bool close()
    {
        return closeWritten(std::exchange(fd_, -1));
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
    int error_ = 0;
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

constexpr char kAcl[] = "system.posix_acl_access";

// Who may reach a file: its owner, group and mode, its ACL (where it has
// one) and the attributes its user set.
struct Access {
    struct stat status {};
    std::optional<QByteArray> acl;
    std::vector<std::pair<QByteArray, QByteArray>> attributes;
};

// What read(buffer, size) gives whole, asked first for its size with no
// buffer; nothing with errno set. It may grow between the two calls.
template <typename Read>
std::optional<QByteArray> readSized(Read read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = read(value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(qsizetype(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// The attribute's value, or nothing with errno set (ENODATA: the file has none).
std::optional<QByteArray> attributeOf(int fd, const char* name)
{
    return readSized([fd, name](char* value, size_t size) { return ::fgetxattr(fd, name, value, size); });
}

// The names of the file's attributes, each ended by a NUL.
std::optional<QByteArray> attributeNamesOf(int fd)
{
    return readSized([fd](char* names, size_t size) { return ::flistxattr(fd, names, size); });
}

// Nothing when any of it cannot be read: a new file could not be given it.
// A file system without attributes (FAT) has none to give.
std::optional<Access> accessOf(int fd)
{
    Access access;
    if (::fstat(fd, &access.status) != 0)
        return std::nullopt;
    if (std::optional<QByteArray> acl = attributeOf(fd, kAcl))
        access.acl = std::move(acl);
    else if (errno != ENODATA && errno != EOPNOTSUPP)
        return std::nullopt;
    const std::optional<QByteArray> names = attributeNamesOf(fd);
    if (!names)
        return errno == EOPNOTSUPP ? std::optional<Access>(std::move(access)) : std::nullopt;
    for (const QByteArray& name : names->split('\0')) {
        if (!name.startsWith("user."))
            continue;
        if (std::optional<QByteArray> value = attributeOf(fd, name.constData()))
            access.attributes.emplace_back(name, std::move(*value));
        else if (errno != ENODATA)  // gone meanwhile
            return std::nullopt;
    }
    return access;
}

bool setAttribute(int fd, const char* name, const QByteArray& value)
{
    const int rc = setAttributeCall ? setAttributeCall(fd, name, value.constData(), size_t(value.size()), 0)
                                    : ::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0);
    return rc == 0;
}

// Gives the new file the old one's mode, ACL and attributes; false, with
// errno set, where any of them cannot be given.
bool giveAccess(int fd, const Access& access)
{
    // An ACL the folder handed down is not the old file's.
    if (::fremovexattr(fd, kAcl) != 0 && errno != ENODATA && errno != EOPNOTSUPP)
        return false;
    // A file system that has no permissions to set (FAT) keeps its own.
    (void)::fchmod(fd, access.status.st_mode & 0777);
    if (access.acl && !setAttribute(fd, kAcl, *access.acl))
        return false;
    for (const auto& [name, value] : access.attributes) {
        if (!setAttribute(fd, name.constData(), value))
            return false;
    }
    return true;
}

// Failures of the way through a temporary file after which the file is
// rewritten in place instead: the folder takes no new file, the card has
// no room for a second copy, or the temporary name is too long.
bool takesNoNewFile(int error)
{
    return error == EACCES || error == EPERM;
}

bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A folder sync that the file system does not offer; any other failure
// (EIO, or EROFS from a file system that stopped after an error) may have
// lost the new name.
bool cannotSyncFolders(int error)
{
    return error == EINVAL || error == EOPNOTSUPP;
}

// Nothing where the file is to be rewritten in place instead: only when
// there is a file and the reason is one of those above.
std::optional<WriteResult> failedBeside(bool exists, bool inPlace)
{
    if (exists && inPlace)
        return std::nullopt;
    return WriteResult::leftAsItWas;
}

// The write through a temporary file beside the target, renamed over it.
// The new bytes go into a file no one else may open; it takes the old
// file's group and access once they are whole. Nothing where the file is to
// be rewritten in place instead; the temporary file is gone by then.
std::optional<WriteResult> writeBeside(const QFileInfo& target, const QByteArray& bytes, const std::optional<Access>& old)
{
    const bool exists = old.has_value();
    const QByteArray name = QFile::encodeName(target.fileName());
    const Folder folder(target.absolutePath());
    if (folder.fd() < 0)
        return failedBeside(exists, takesNoNewFile(errno));
    {
        // A new file with no old one to follow is made as any new file.
        Temporary temporary(folder.fd(), name, exists ? 0600 : 0666);
        if (temporary.fd() < 0) {
            const int error = temporary.error();
            return failedBeside(exists, takesNoNewFile(error) || noRoom(error) || error == ENAMETOOLONG);
        }
        if (exists) {
            struct stat made {};
            if (::fstat(temporary.fd(), &made) != 0)
                return WriteResult::leftAsItWas;
            // A group the user is no member of cannot be given: in place
            // the file keeps it.
            if (made.st_gid != old->status.st_gid && ::fchown(temporary.fd(), uid_t(-1), old->status.st_gid) != 0)
                return failedBeside(exists, errno == EPERM);
        }
        if (writeAt(temporary.fd(), bytes.constData(), bytes.size(), 0) != bytes.size()
            || (exists && !giveAccess(temporary.fd(), *old)) || !sync(temporary.fd()) || !temporary.close())
            return failedBeside(exists, noRoom(errno));
        // A sticky folder refuses to rename over someone else's file.
        if (!temporary.renameTo(name))
            return failedBeside(exists, takesNoNewFile(errno) || noRoom(errno));
    }
    // Renamed: the old file is gone. Until the folder is on the disk, the
    // name may still lead to either, or on FAT to neither.
    if (sync(folder.fd()) || cannotSyncFolders(errno))
        return WriteResult::written;
    return WriteResult::mayBeDamaged;
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    if (!regularOrMissing(path))
        return WriteResult::leftAsItWas;
    const QString target = targetOf(path);
    if (target.isEmpty())
        return WriteResult::leftAsItWas;
    std::optional<Access> old;
    if (QFileInfo::exists(target)) {
        // A file the user may not write is not replaced either.
        const int fd = openRegular(target, O_WRONLY);
        if (fd < 0)
            return WriteResult::leftAsItWas;
        old = accessOf(fd);
        ::close(fd);
        if (!old)
            return WriteResult::leftAsItWas;
        // Someone else's file stays theirs: a new one would be the user's.
        if (old->status.st_uid != ::geteuid())
            return writeInPlace(target, bytes);
    }
    if (const std::optional<WriteResult> result = writeBeside(QFileInfo(target), bytes, old))
        return *result;
    return writeInPlace(target, bytes);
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

void SetRead(ReadCall read)
{
    readCall = read;
}

void SetSync(SyncCall sync)
{
    syncCall = sync;
}

void SetCreate(CreateCall create)
{
    createCall = create;
}

void SetClose(CloseCall close)
{
    closeCall = close;
}

void SetSetAttribute(SetAttributeCall setAttribute)
{
    setAttributeCall = setAttribute;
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
