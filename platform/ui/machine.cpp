/*
 * Answers the program's questions to the machine: the beep, sounds, mounted volumes, the Alt key,
 * standard folders, the open-file dialog and the date. Beep and PlaySound count every call before
 * acting. mountedVolumes, optionKeyDown and chooseOpenFile first return whatever a test set or
 * queued in the file-level state below, and ask Qt only otherwise. mountedVolumes turns
 * QStorageInfo's table into MountedFileSystem entries and leaves the choice to volumesAmong, so
 * the rule can be tested on a table built by hand.
 */
#include "platform/ui/machine.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QStorageInfo>

namespace platform {

namespace {

// Counters and test overrides for the whole program; an empty optional means the real machine is
// asked.
int beeps = 0;
int soundPlays = 0;
std::optional<QStringList> volumesForTest;
std::optional<bool> optionKeyForTest;
QStringList chosenFilesForTest;

// File systems that can sit on a /dev/ device without being a volume the
// user mounted (snaps are squashfs images on loop devices), and the ones
// that never should, whatever device they name.
bool isPseudoFileSystem(const QByteArray& type)
{
    // Types are matched whole and case-sensitively, so any type not listed here counts as a real
    // file system.
    static const QList<QByteArray> pseudo = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "ramfs", "cgroup", "cgroup2",
        "overlay", "squashfs", "autofs", "fuse.portal", "fuse.gvfsd-fuse", "fusectl",
        "mqueue", "hugetlbfs", "debugfs", "tracefs", "securityfs", "pstore", "bpf",
        "configfs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "rootfs",
    };
    return pseudo.contains(type);
}

// Where users and their file managers mount cards: whatever is mounted
// there counts, FUSE and tmpfs included.
bool inUserMountFolder(const QString& root)
{
    for (const QLatin1String folder : {QLatin1String("/media"), QLatin1String("/run/media"), QLatin1String("/mnt")}) {
        // The character after the folder must be a slash, so "/mnt/card" counts and "/mnt2" does
        // not; root.at is reached only when root is longer than folder, so it stays in range.
        if (root == folder || (root.startsWith(folder) && root.at(folder.size()) == u'/'))
            return true;
    }
    return false;
}

} // namespace

void Beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}

void PlaySound(QSoundEffect* sound)
{
    ++soundPlays;
    // The call is counted even when sound is null.
    if (sound)
        sound->play();
}

int soundPlayCount()
{
    return soundPlays;
}

QStringList volumesAmong(const QList<MountedFileSystem>& fileSystems)
{
    // "/" is always first, even when the table lacks it, and a table entry for "/" is then skipped
    // as a duplicate.
    QStringList volumes{QStringLiteral("/")};
    for (const MountedFileSystem& fs : fileSystems) {
        if (!fs.usable)
            continue;
        // cleanPath drops a trailing slash, so "/media/card/" and "/media/card" count as one root.
        const QString root = QDir::cleanPath(fs.rootPath);
        // For example, tmpfs at /run/media/u/x is kept, ext4 on /dev/sda2 at /home is kept, and
        // tmpfs (device "tmpfs") at /tmp is skipped.
        if (!inUserMountFolder(root) && (!fs.device.startsWith("/dev/") || isPseudoFileSystem(fs.fileSystemType)))
            continue;
        if (!root.isEmpty() && !volumes.contains(root))
            volumes.append(root);
    }
    return volumes;
}

QStringList mountedVolumes()
{
    if (volumesForTest)
        return *volumesForTest;
    QList<MountedFileSystem> fileSystems;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const bool usable = storage.isValid() && storage.isReady() && QFileInfo(storage.rootPath()).isDir();
        fileSystems.append({storage.rootPath(), storage.device(), storage.fileSystemType(), usable});
    }
    return volumesAmong(fileSystems);
}

void setMountedVolumesForTest(std::optional<QStringList> volumes)
{
    volumesForTest = std::move(volumes);
}

bool optionKeyDown()
{
    if (optionKeyForTest)
        return *optionKeyForTest;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

void setOptionKeyDownForTest(std::optional<bool> down)
{
    optionKeyForTest = down;
}

QString preferencesFolder()
{
    const QString folder = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QDir().mkpath(folder);
    return folder;
}

QString initialDocumentsFolder()
{
    // A Documents folder at the root of the boot volume wins over the user's own.
    const QString onBootVolume = QStringLiteral("/Documents");
    if (QFileInfo(onBootVolume).isDir())
        return onBootVolume;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

QString chooseOpenFile(QWidget* parent, const QString& title, const QString& initialFolder)
{
    QString chosen;
    if (!chosenFilesForTest.isEmpty()) {
        // Queued answers are used once each, in queue order; an empty one reads as a cancel below.
        chosen = chosenFilesForTest.takeFirst();
    } else {
        QFileDialog dialog(parent, title, initialFolder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles().value(0);
    }
    // A relative queued path is made absolute against the current working folder.
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

void queueChosenFileForTest(const QString& path)
{
    chosenFilesForTest.append(path);
}

void clearChosenFilesForTest()
{
    chosenFilesForTest.clear();
}

QString longDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
}

} // namespace platform
