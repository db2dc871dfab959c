/*
 * Helpers for test files and for disks that misbehave. Plain reads and writes go through QFile.
 * Each fault class is a guard: its constructor sets process-wide state (a file-size limit, dropped
 * capabilities, a folder mode, or write and sync hooks installed through safefile_testing), and
 * its destructor puts it back. The hooks read file-scope variables that their guard's constructor
 * resets. WriteFaults and NoRoomBeside share the write hook, so whichever of them is destroyed
 * removes it.
 */
#include "tests/support/testfiles.h"

#include "platform/safefile_testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testfiles {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A read error also gives an empty array, so a failed read and an empty file look alike.
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fixturePath(const QString& name)
{
    // ZEMBRIN_FIXTURES must expand to a string literal, since it is joined to "/" at compile time.
    return QStringLiteral(ZEMBRIN_FIXTURES "/") + name;
}

QByteArray fixture(const QString& name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        qFatal("unreadable fixture %s", qPrintable(name));
    return bytes;
}

QString place(const QString& dir, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

DiskRefuses::DiskRefuses(qint64 limit, Signal signal)
{
    // The old limits are kept for the destructor; only the soft limit is lowered, and a process
    // may raise that back up to its hard limit.
    getrlimit(RLIMIT_FSIZE, &saved_);
    ignored_ = signal == Signal::ignored;
    // Ignored, SIGXFSZ no longer ends the process, and the write that crosses the limit comes back
    // short or fails with EFBIG.
    if (ignored_)
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &small);
}

DiskRefuses::~DiskRefuses()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
    if (ignored_)
        std::signal(SIGXFSZ, previous_);
}

PermissionBitsApply::PermissionBitsApply()
{
    // Without root, permission bits already apply, so nothing is dropped.
    if (geteuid() != 0) {
        applies_ = true;
        return;
    }
    // Version 3 uses two 32-bit data words; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, saved_) != 0)
        return;
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    // Only the effective set loses the bits; the permitted set keeps them, which lets the
    // destructor set saved_ back. Capability c is bit c % 32 of word c / 32, e.g. 35 is bit 3 of
    // word 1.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        reduced[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = syscall(SYS_capset, &header, reduced) == 0;
    // When capset fails, applies() stays false and the destructor restores nothing.
    applies_ = dropped_;
}

PermissionBitsApply::~PermissionBitsApply()
{
    if (dropped_) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, saved_);
    }
}

// The mode is changed before the capabilities go and put back while they
// are still gone: the folder's owner may always change it.
FolderTakesNoNewFile::FolderTakesNoNewFile(const QString& folder)
    : folder_((QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner), folder))
{
}

FolderTakesNoNewFile::~FolderTakesNoNewFile()
{
    // The restored mode is owner read, write and search only, whatever the folder had before.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// State of faultyWrite, reset by each WriteFaults.
QString writeFault;
int faultWrites = 0;
bool broken = false;

ssize_t faultyWrite(int fd, const void* bytes, size_t size, off_t offset)
{
    ++faultWrites;
    // Once a write has come back short or failed, every later write fails with EIO.
    if (writeFault == QLatin1String("afterFailure")) {
        if (broken) {
            errno = EIO;
            return -1;
        }
        const ssize_t n = ::pwrite(fd, bytes, size, offset);
        broken = n < ssize_t(size);
        return n;
    }
    // Outside "afterFailure", write 1 puts down half its bytes (at least one), so a 10-byte first
    // write puts down 5. Write 2 fails with EIO, and later writes fail only under "always".
    if (faultWrites == 1)
        return ::pwrite(fd, bytes, std::max<size_t>(size / 2, 1), offset);
    if (faultWrites == 2 || writeFault == QLatin1String("always")) {
        errno = EIO;
        return -1;
    }
    return ::pwrite(fd, bytes, size, offset);
}

QString syncFault;
int syncError = EIO;
int fileSyncs = 0;

int faultySync(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return -1;
    const bool folder = S_ISDIR(status.st_mode);
    // fstat tells a folder from a file; "firstFile" fails only while no file sync has been
    // counted, and folder syncs are never counted.
    const bool fails = syncFault == QLatin1String("all")
                       || (folder ? syncFault == QLatin1String("folders")
                                  : syncFault == QLatin1String("files")
                                        || (syncFault == QLatin1String("firstFile") && fileSyncs == 0));
    if (!folder)
        ++fileSyncs;
    if (fails) {
        errno = syncError;
        return -1;
    }
    return ::fsync(fd);
}

// The file given to NoRoomBeside, held by device and inode so it is found under any name it is
// opened by, with its size at that moment.
dev_t roomFileDevice = 0;
ino_t roomFileInode = 0;
off_t roomFileSize = 0;
bool roomFileMayGrow = true;
int roomError = ENOSPC;
bool besideStarted = false;

ssize_t noRoomBesideWrite(int fd, const void* bytes, size_t size, off_t offset)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return -1;
    if (status.st_dev == roomFileDevice && status.st_ino == roomFileInode) {
        // Within the file, a write ending at or before the recorded size goes through. One that
        // crosses it is cut there (size 100, offset 90, 20 bytes gives 10), and one starting at or
        // past it fails.
        if (roomFileMayGrow || offset + off_t(size) <= roomFileSize)
            return ::pwrite(fd, bytes, size, offset);
        if (offset < roomFileSize)
            return ::pwrite(fd, bytes, size_t(roomFileSize - offset), offset);
    } else if (!besideStarted && size > 1) {
        besideStarted = true;
        return ::pwrite(fd, bytes, size / 2, offset);
    }
    errno = roomError;
    return -1;
}

} // namespace

WriteFaults::WriteFaults(const QString& fault, qint64 sizeLimit, bool cannotReserve)
{
    // A sizeLimit of 0 or less leaves the file-size limit alone.
    if (sizeLimit > 0)
        full_.emplace(sizeLimit);
    writeFault = fault;
    faultWrites = 0;
    broken = false;
    // An empty fault installs no hook, so writes are untouched unless sizeLimit is set.
    safefile_testing::SetWrite(fault.isEmpty() ? nullptr : faultyWrite);
    safefile_testing::SetCannotReserve(cannotReserve);
}

WriteFaults::~WriteFaults()
{
    safefile_testing::SetWrite(nullptr);
    safefile_testing::SetCannotReserve(false);
}

SyncFails::SyncFails(const QString& which, int error)
{
    syncFault = which;
    syncError = error;
    fileSyncs = 0;
    safefile_testing::SetSync(which.isEmpty() ? nullptr : faultySync);
}

SyncFails::~SyncFails()
{
    safefile_testing::SetSync(nullptr);
}

NoRoomBeside::NoRoomBeside(const QString& file, int error, bool fileMayGrow)
{
    struct stat status {};
    // A missing file ends the test program, since there is no inode to match.
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        qFatal("no file %s to leave room for", qPrintable(file));
    roomFileDevice = status.st_dev;
    roomFileInode = status.st_ino;
    roomFileSize = status.st_size;
    roomFileMayGrow = fileMayGrow;
    roomError = error;
    besideStarted = false;
    safefile_testing::SetWrite(noRoomBesideWrite);
    // A file that may not grow is also taken to have no way to reserve room.
    safefile_testing::SetCannotReserve(!fileMayGrow);
}

NoRoomBeside::~NoRoomBeside()
{
    safefile_testing::SetWrite(nullptr);
    safefile_testing::SetCannotReserve(false);
}

SmallCard::SmallCard()
{
    // Mounting needs privilege; on failure, errno's text is kept in why_ for the skip message.
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") == 0)
        mounted_ = true;
    else
        why_ = QStringLiteral("no tmpfs can be mounted here (%1): the real full card is not tried")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallCard::~SmallCard()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool SmallCard::fill(const QString& name)
{
    const int fd = ::open(QFile::encodeName(filePath(name)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Blocks while they fit, then single bytes up to the last one.
    const QByteArray block(4096, 'f');
    for (const qsizetype piece : {block.size(), qsizetype(1)}) {
        while (::write(fd, block.constData(), size_t(piece)) == ssize_t(piece)) {
        }
    }
    // Only a last failure with ENOSPC counts as full; any other error gives false.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

NotRegularFile::NotRegularFile(const QString& path, const QString& kind)
{
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (kind == QLatin1String("fifo")) {
        if (::mkfifo(name.constData(), 0644) != 0)
            qFatal("cannot make a FIFO at %s", name.constData());
        // The name is captured by value, so the thread never reads the constructor's local.
        watch_ = std::thread([this, name] {
            while (!stop_) {
                // Succeeds only while a reader has the FIFO open.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                // Polls every 2 ms until the destructor sets stop_.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    } else if (!QFile::link(QStringLiteral("/dev/") + kind, path)) {
        qFatal("cannot link %s to /dev/%s", name.constData(), qPrintable(kind));
    }
}

NotRegularFile::~NotRegularFile()
{
    stop_ = true;
    // Joined, so the thread ends before stop_ and opened_ are destroyed.
    if (watch_.joinable())
        watch_.join();
}

} // namespace testfiles

char* toString(WriteResult result)
{
    // qstrdup, because QTest frees the printed text with delete[]; a value outside the enum prints
    // "?".
    switch (result) {
    case WriteResult::written:
        return qstrdup("written");
    case WriteResult::leftAsItWas:
        return qstrdup("leftAsItWas");
    case WriteResult::mayBeDamaged:
        return qstrdup("mayBeDamaged");
    }
    return qstrdup("?");
}
