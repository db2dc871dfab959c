#pragma once

// Files as the tests see them: plain reads and writes of whole files, the
// fixtures folder, files placed in a test's own folder, and a disk that
// refuses bytes. They use QFile directly, not the program's own file code,
// so a test checks the program against something it does not share.
#include "platform/safefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <linux/capability.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <thread>

#include <sys/resource.h>

// What QCOMPARE prints for a write's result.
char* toString(WriteResult result);

namespace testfiles {

// The file's bytes; empty when it cannot be opened or read.
QByteArray readBytes(const QString& path);

// Creates or replaces the file (its folder must exist); true when every
// byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes);

// The path of a file or folder in tests/fixtures.
QString fixturePath(const QString& name);

// The bytes of a fixture file; a missing fixture ends the test program.
QByteArray fixture(const QString& name);

// Writes bytes to dir/relative, creating the folders on the way, and
// returns the path; a failure ends the test program.
QString place(const QString& dir, const QString& relative, const QByteArray& bytes);

// The names in a folder, hidden ones too, sorted by name.
QStringList entries(const QString& folder);

// While this lives, no file of this process can grow past `limit` bytes, as
// on a full memory card (root too): the write that crosses it comes back
// short instead of ending the program. With Signal::asTheProgramLeavesIt the
// test leaves SIGXFSZ as the program set it, to show the program survives.
class DiskRefuses {
public:
    enum class Signal { ignored, asTheProgramLeavesIt };
    explicit DiskRefuses(qint64 limit = 16, Signal signal = Signal::ignored);
    ~DiskRefuses();
    DiskRefuses(const DiskRefuses&) = delete;
    DiskRefuses& operator=(const DiskRefuses&) = delete;

private:
    rlimit saved_{};
    bool ignored_ = false;
    void (*previous_)(int) = nullptr;
};

// Root passes every permission check. While this lives, the calling thread
// gives up the capabilities that override permission bits, so a folder
// without write permission or a file without read permission really stops
// it; they come back at the end. applies() is false where that cannot be
// done: a test then skips and says so.
class PermissionBitsApply {
public:
    PermissionBitsApply();
    ~PermissionBitsApply();
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;
    bool applies() const { return applies_; }

private:
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
    bool applies_ = false;
};

// While this lives, the folder takes no new file (its write permission is
// taken away) and permission bits apply to this thread: a write to a file in
// it goes down the in-place path. applies() as for PermissionBitsApply; the
// test skips with kNoInPlacePath where it is false.
class FolderTakesNoNewFile {
public:
    explicit FolderTakesNoNewFile(const QString& folder);
    ~FolderTakesNoNewFile();
    FolderTakesNoNewFile(const FolderTakesNoNewFile&) = delete;
    FolderTakesNoNewFile& operator=(const FolderTakesNoNewFile&) = delete;
    bool applies() const { return permissions_.applies(); }

private:
    QString folder_;
    PermissionBitsApply permissions_;
};

// While this lives, a write to a file in the folder goes down the in-place
// path when inPlace (the folder takes no new file, as above), else through a
// temporary file and a rename. applies() as for FolderTakesNoNewFile.
class WritePath {
public:
    WritePath(const QString& folder, bool inPlace)
    {
        if (inPlace)
            readOnly_.emplace(folder);
    }
    bool applies() const { return !readOnly_ || readOnly_->applies(); }

private:
    std::optional<FolderTakesNoNewFile> readOnly_;
};

inline constexpr char kNoInPlacePath[] =
    "root's override of permission bits cannot be dropped here: the in-place path is not taken";

// While this lives, the writer's writes meet an I/O error, on either path
// (fault "" for none): with "once" and "always" the first write puts half
// of its bytes down and the next one fails; with "always" every later one
// fails too, so the way back fails as well. With "afterFailure" writes go
// through until one comes back short or fails, and from then on every write
// fails, as on a card that breaks once full. sizeLimit: above 0, the disk
// refuses bytes past it as DiskRefuses does. cannotReserve: the file system
// is taken to have no way to reserve room.
class WriteFaults {
public:
    explicit WriteFaults(const QString& fault, qint64 sizeLimit = 0, bool cannotReserve = false);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

private:
    std::optional<DiskRefuses> full_;
};

// While this lives, the writer's syncs fail with error (EIO: a card whose
// write-back fails): which "files" (every sync of a file), "firstFile" (only
// the first one), "folders" (every sync of a folder) or "all"; "" for none.
class SyncFails {
public:
    explicit SyncFails(const QString& which, int error = EIO);
    ~SyncFails();
    SyncFails(const SyncFails&) = delete;
    SyncFails& operator=(const SyncFails&) = delete;
};

// While this lives, the card has no room for a second copy of the file:
// the writer's writes to any other file fail with error (ENOSPC, or EDQUOT
// for a full quota) after half of the first. Writes to the file itself go
// through; unless fileMayGrow, those past its present end fail as well,
// and the file system is taken to have no way to reserve room, so that
// growing the file meets the full card too.
class NoRoomBeside {
public:
    explicit NoRoomBeside(const QString& file, int error = ENOSPC, bool fileMayGrow = true);
    ~NoRoomBeside();
    NoRoomBeside(const NoRoomBeside&) = delete;
    NoRoomBeside& operator=(const NoRoomBeside&) = delete;
};

// A memory card of 4 MiB, really: a tmpfs mounted on a temporary folder
// for as long as this lives. mounted() is false where that is not allowed
// (not root), and why() says why, for the test to skip.
class SmallCard {
public:
    SmallCard();
    ~SmallCard();
    SmallCard(const SmallCard&) = delete;
    SmallCard& operator=(const SmallCard&) = delete;
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Writes a file of that name that takes every block left; true once the
    // card has no room for one byte more.
    bool fill(const QString& name);

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

// Something other than a regular file at path, for as long as this lives:
// "fifo" a named pipe, "zero" and "urandom" links to those devices. A FIFO
// is watched: whenever anything holds it open for reading, its other end is
// opened and closed again at once, which releases a reader stuck in open()
// (it then reads an empty file), and wasOpened() tells it happened. So code
// that opens the FIFO fails its test instead of hanging it.
class NotRegularFile {
public:
    NotRegularFile(const QString& path, const QString& kind);
    ~NotRegularFile();
    NotRegularFile(const NotRegularFile&) = delete;
    NotRegularFile& operator=(const NotRegularFile&) = delete;

    bool wasOpened() const { return opened_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watch_;
};

} // namespace testfiles
