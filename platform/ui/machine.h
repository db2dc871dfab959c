#pragma once

// What the program asks of the machine, each with a seam for the tests.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QSoundEffect;

namespace platform {

// The system beep. Every call is counted.
void Beep();
int beepCount();

// Plays a sound (ignored when it is null or cannot play). Every call is counted.
void PlaySound(QSoundEffect* sound);
int soundPlayCount();

// Mounted volumes in order: index 0 is the boot volume "/", then the real
// mounted file systems and every mount under /media, /run/media and /mnt
// (pseudo file systems elsewhere skipped). Paths without a trailing slash
// except "/".
QStringList mountedVolumes();
void setMountedVolumesForTest(std::optional<QStringList> volumes);

// One entry of the system's table of mounted file systems. `usable` is false
// when it is not valid, not ready or its root is not a folder.
struct MountedFileSystem {
    QString rootPath;
    QByteArray device;
    QByteArray fileSystemType;
    bool usable = true;
};
// The rule behind mountedVolumes(): "/" first, then, in table order and each
// root once, every usable file system mounted at or under /media, /run/media
// or /mnt whatever its type, and elsewhere every one on a device under /dev/
// that is not a pseudo file system.
QStringList volumesAmong(const QList<MountedFileSystem>& fileSystems);

// Whether the Option key (Alt here) is held at this moment.
bool optionKeyDown();
void setOptionKeyDownForTest(std::optional<bool> down);

// The user's preferences folder (created when missing), absolute, no trailing slash.
QString preferencesFolder();

// First folder of the open-file dialog: "Documents" at the root of the boot
// volume when it exists, else the user's Documents folder, else home.
QString initialDocumentsFolder();

// Modal open-file dialog with no filter; the chosen file's absolute path,
// or an empty text when cancelled.
QString chooseOpenFile(QWidget* parent, const QString& title, const QString& initialFolder);
// Tests queue the answers of the next dialogs ("" means cancelled).
void queueChosenFileForTest(const QString& path);
void clearChosenFilesForTest();

// The current date in the system locale's long date format.
QString longDateText();

} // namespace platform
