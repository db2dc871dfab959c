#pragma once

// Files as the tests see them: plain reads and writes of whole files, the
// fixtures folder, files placed in a test's own folder, and a disk that
// refuses bytes. They use QFile directly, not the program's own file code,
// so a test checks the program against something it does not share.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

#include <sys/resource.h>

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
// short instead of ending the program.
class DiskRefuses {
public:
    explicit DiskRefuses(qint64 limit = 16);
    ~DiskRefuses();
    DiskRefuses(const DiskRefuses&) = delete;
    DiskRefuses& operator=(const DiskRefuses&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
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
