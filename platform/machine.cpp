// Placeholder: the machine seams are being built.
#include "platform/machine.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QSoundEffect>
#include <QStandardPaths>

namespace platform {

namespace {
// Counts of every Beep and PlaySound call, kept whether or not a sound is heard; beepCount and
// soundPlayCount read them.
int beeps = 0;
int sounds = 0;
}

void Beep() { ++beeps; QApplication::beep(); }
int beepCount() { return beeps; }
// Counted even for a null sound, which is not played.
void PlaySound(QSoundEffect* sound) { ++sounds; if (sound) sound->play(); }
int soundPlayCount() { return sounds; }
QStringList mountedVolumes() { return {QStringLiteral("/")}; }
void setMountedVolumesForTest(std::optional<QStringList>) {}
bool optionKeyDown() { return false; }
void setOptionKeyDownForTest(std::optional<bool>) {}
QString preferencesFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Made here, parents included, so the folder exists when its path is returned.
    QDir().mkpath(dir);
    return dir;
}
QString initialDocumentsFolder() { return QDir::homePath(); }
QString chooseOpenFile(QWidget*, const QString&, const QString&) { return {}; }
void queueChosenFileForTest(const QString&) {}
void clearChosenFilesForTest() {}
// Today's date in the system locale's long format.
QString longDateText() { return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat); }

} // namespace platform
