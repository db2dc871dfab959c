#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fixturePath(const QString& name)
{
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

DiskRefuses::DiskRefuses(qint64 limit)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &small);
}

DiskRefuses::~DiskRefuses()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
}

NotRegularFile::NotRegularFile(const QString& path, const QString& kind)
{
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (kind == QLatin1String("fifo")) {
        if (::mkfifo(name.constData(), 0644) != 0)
            qFatal("cannot make a FIFO at %s", name.constData());
        watch_ = std::thread([this, name] {
            while (!stop_) {
                // Succeeds only while a reader has the FIFO open.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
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
    if (watch_.joinable())
        watch_.join();
}

} // namespace testfiles
