/*
 * Tests the platform layer: the beep and sound counters, the mounted-volume list, the test seams
 * for the option key, chosen files and volumes, the preferences and documents folders, the long
 * date text, and uitest::resetAll. Every slot starts from uitest::resetAll, so a seam or window
 * left by one slot does not reach the next. mountTable turns a compact text form into mounted
 * file-system records for volumesAmong, and writeWave writes a tiny WAV file that a QSoundEffect
 * can load. The seam tests set an override and then pass std::nullopt, which hands the answer back
 * to the live query.
 */
#include "app/menubar.h"
#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/machine.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// "root device type" entries separated by ";", "unusable" as a fourth word.
QList<platform::MountedFileSystem> mountTable(const QString& text)
{
    // Each entry is "root device type" plus an optional fourth word; for example "/media/cd
    // /dev/sr0 iso9660 unusable" becomes root /media/cd, device /dev/sr0, type iso9660, not
    // usable.
    QList<platform::MountedFileSystem> table;
    // SkipEmptyParts makes an empty table give an empty list, and a trailing ";", as in the pseudo
    // file systems row, adds no blank entry.
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = entry.split(u' ', Qt::SkipEmptyParts);
        // value() turns a missing word into an empty string rather than reading out of range, and
        // an entry is usable unless its fourth word is exactly "unusable".
        table.append({words.value(0), words.value(1).toUtf8(), words.value(2).toUtf8(),
                      words.value(3) != u"unusable"});
    }
    return table;
}

// A short silent PCM file, enough for the sound to load.
void writeWave(const QString& path)
{
    // 800 one-byte samples at 8000 per second is a tenth of a second of sound.
    const int samples = 800;
    QByteArray data;
    // Bytes go in least significant first, the little-endian order that WAV headers use.
    auto put32 = [&data](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xFF)); };
    auto put16 = [&data](quint16 v) { data.append(char(v & 0xFF)); data.append(char(v >> 8)); };
    data.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 for the fmt chunk, 8
    // for the data header, so 36 plus the 800 data bytes gives 836.
    put32(36 + samples);
    data.append("WAVEfmt ");
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(8000);   // samples per second
    // 8000 samples a second times one channel times one byte per sample.
    put32(8000);   // bytes per second
    put16(1);      // block align
    put16(8);      // bits per sample
    data.append("data");
    put32(samples);
    // Unsigned 8-bit PCM centres on 0x80, so every sample is silence.
    data.append(QByteArray(samples, char(0x80)));
    QFile file(path);
    // A failed QVERIFY here returns from this helper only; the test is marked failed, but the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TestMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Closes windows and restores seams before every slot, so each one starts with no main window
    // and live platform answers.
    void init() { uitest::resetAll(); }

    void beep_everyCallCounted()
    {
        // The counter is compared with its earlier value rather than with zero, so beeps from
        // other slots do not matter.
        const int before = platform::beepCount();
        platform::Beep();
        platform::Beep();
        QCOMPARE(platform::beepCount(), before + 2);
    }

    void playSound_everyCallCounted_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::newRow("no sound") << false;
        QTest::newRow("a loaded sound") << true;
    }

    // Both rows expect exactly one count per call, whether PlaySound gets a null pointer or a
    // loaded effect.
    void playSound_everyCallCounted()
    {
        QFETCH(bool, withSound);
        QTemporaryDir dir;
        QSoundEffect effect;
        if (withSound) {
            const QString path = dir.filePath(QStringLiteral("beep.wav"));
            writeWave(path);
            effect.setSource(QUrl::fromLocalFile(path));
            // A load still under way when the program ends can hang it.
            QTRY_COMPARE(effect.status(), QSoundEffect::Ready);
        }
        // Read only after the sound is Ready, so loading itself is not counted.
        const int before = platform::soundPlayCount();
        platform::PlaySound(withSound ? &effect : nullptr);
        QCOMPARE(platform::soundPlayCount(), before + 1);
        // With or without a sound device, playing never blocks the program.
        QCoreApplication::processEvents();
    }

    // Every expected list starts with "/", even for an empty table; kept mounts follow in table
    // order. The rows show what is kept: mounts from a /dev device, network shares, and anything
    // under /media, /run/media or /mnt whatever its type.
    void volumesAmong_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("volumes");

        QTest::newRow("nothing mounted") << "" << QStringList{"/"};
        QTest::newRow("the boot volume is not repeated") << "/ /dev/vda ext4" << QStringList{"/"};
        QTest::newRow("memory card under /media")
            << "/ /dev/sda2 ext4;/media/anna/PSP /dev/sdb1 vfat" << QStringList{"/", "/media/anna/PSP"};
        QTest::newRow("memory card under /run/media")
            << "/run/media/anna/PSP /dev/sdc1 exfat" << QStringList{"/", "/run/media/anna/PSP"};
        QTest::newRow("table order kept")
            << "/media/b /dev/sdc1 vfat;/home /dev/sda3 ext4;/media/a /dev/sdb1 vfat"
            << QStringList{"/", "/media/b", "/home", "/media/a"};
        QTest::newRow("a card through fuse on a device") << "/media/card /dev/sdb1 fuseblk" << QStringList{"/", "/media/card"};
        // Kernel, container and portal file systems are all dropped; the trailing ";" adds no
        // entry.
        QTest::newRow("pseudo file systems")
            << "/proc proc proc;/sys sysfs sysfs;/dev/shm tmpfs tmpfs;/dev udev devtmpfs;"
               "/sys/fs/cgroup cgroup cgroup2;/var/lib/docker/x overlay overlay;/proc/sys/fs/binfmt_misc systemd-1 autofs;"
               "/run/user/1000/doc portal fuse.portal"
            << QStringList{"/"};
        // The squashfs on a loop device is dropped, while the ext4 image mounted under /media
        // stays.
        QTest::newRow("snaps on loop devices") << "/snap/core/1 /dev/loop3 squashfs;/media/img /dev/loop4 ext4"
                                               << QStringList{"/", "/media/img"};
        QTest::newRow("network share under /mnt") << "/mnt/share server:/export nfs" << QStringList{"/", "/mnt/share"};
        QTest::newRow("card through a file manager's FUSE")
            << "/run/media/anna/PSP jmtpfs fuse.jmtpfs;/media/anna/card gvfsd-fuse fuse.gvfsd-fuse"
            << QStringList{"/", "/run/media/anna/PSP", "/media/anna/card"};
        // tmpfs counts only because it sits under /mnt.
        QTest::newRow("test card on tmpfs") << "/mnt/card tmpfs tmpfs" << QStringList{"/", "/mnt/card"};
        QTest::newRow("the mount folder itself") << "/mnt none tmpfs" << QStringList{"/", "/mnt"};
        QTest::newRow("user mounts in table order among the others")
            << "/media/b none tmpfs;/home /dev/sda3 ext4;/mnt/a none fuse"
            << QStringList{"/", "/media/b", "/home", "/mnt/a"};
        // The prefixes must match whole path parts: /mediafiles and /srv/mnt/x are not under
        // /media or /mnt, so neither is kept, and FUSE or tmpfs outside those folders is dropped
        // too.
        QTest::newRow("FUSE and tmpfs elsewhere")
            << "/home/anna/remote sshfs fuse.sshfs;/run/user/1000 tmpfs tmpfs;/mediafiles none tmpfs;/srv/mnt/x none tmpfs"
            << QStringList{"/"};
        // An entry marked unusable is left out even under /media.
        QTest::newRow("not ready") << "/media/cd /dev/sr0 iso9660 unusable" << QStringList{"/"};
        QTest::newRow("same root twice") << "/media/a /dev/sdb1 vfat;/media/a /dev/sdc1 vfat" << QStringList{"/", "/media/a"};
        QTest::newRow("trailing slash dropped") << "/media/a/ /dev/sdb1 vfat" << QStringList{"/", "/media/a"};
    }

    void volumesAmong()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, volumes);
        // The whole list is compared, so order and repeats count as much as membership.
        QCOMPARE(platform::volumesAmong(mountTable(table)), volumes);
    }

    // Runs against the real mount table, so only properties are checked: "/" first, no repeats,
    // and each later entry is a directory that is its own mount root.
    void mountedVolumes_bootVolumeFirstThenRealFileSystems()
    {
        const QStringList volumes = platform::mountedVolumes();
        QVERIFY(!volumes.isEmpty());
        QCOMPARE(volumes.first(), QStringLiteral("/"));
        // A set drops repeats, so equal sizes mean no volume appears twice.
        QCOMPARE(QSet<QString>(volumes.begin(), volumes.end()).size(), volumes.size());
        const QList<QByteArray> pseudo{"proc", "sysfs", "tmpfs", "devtmpfs", "cgroup", "cgroup2", "overlay", "squashfs", "autofs"};
        for (const QString& volume : volumes.mid(1)) {
            const QStorageInfo storage(volume);
            QVERIFY2(QFileInfo(volume).isDir(), qPrintable(volume));
            // rootPath equal to the entry shows it is a mount point, not a folder inside another
            // volume.
            QCOMPARE(storage.rootPath(), volume);
            // Where users mount their cards, any file system counts.
            if (QRegularExpression(QStringLiteral("^/(media|run/media|mnt)(/|$)")).match(volume).hasMatch())
                continue;
            // Outside the user mount folders, the entry must come from a /dev device and not from
            // a pseudo file system.
            QVERIFY2(storage.device().startsWith("/dev/"), qPrintable(volume));
            QVERIFY2(!pseudo.contains(storage.fileSystemType()), qPrintable(volume));
        }
    }

    // Three states: a list replaces the answer, an empty list also replaces it, and std::nullopt
    // restores the live query.
    void mountedVolumes_seamReplacesAndRestores()
    {
        const QStringList real = platform::mountedVolumes();
        const QStringList fake{QStringLiteral("/"), QStringLiteral("/tmp/card")};
        platform::setMountedVolumesForTest(fake);
        QCOMPARE(platform::mountedVolumes(), fake);
        // An empty list is still an override and gives an empty answer, not the real volumes.
        platform::setMountedVolumesForTest(QStringList());
        QCOMPARE(platform::mountedVolumes(), QStringList());
        platform::setMountedVolumesForTest(std::nullopt);
        QCOMPARE(platform::mountedVolumes(), real);
    }

    void optionKeyDown_seamReplacesAndRestores()
    {
        platform::setOptionKeyDownForTest(true);
        QVERIFY(platform::optionKeyDown());
        platform::setOptionKeyDownForTest(false);
        QVERIFY(!platform::optionKeyDown());
        platform::setOptionKeyDownForTest(std::nullopt);
        // Once restored, the answer follows the Alt modifier as Qt reports it at this moment.
        QCOMPARE(platform::optionKeyDown(), QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
    }

    // Relies on QStandardPaths test mode, which points AppConfigLocation at a test folder; the
    // folder must not exist yet, so the call is shown to create it.
    void preferencesFolder_createdInTheTestConfigFolder()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QVERIFY(QStandardPaths::isTestModeEnabled());
        QVERIFY(!QDir(expected).exists());
        const QString folder = platform::preferencesFolder();
        // cleanPath on the expected value makes the comparison ignore doubled or trailing slashes.
        QCOMPARE(folder, QDir::cleanPath(expected));
        QVERIFY(QDir::isAbsolutePath(folder));
        QVERIFY(folder.endsWith(QStringLiteral("/Zembrin")));
        QVERIFY(QFileInfo(folder).isDir());
        // A second call finds it.
        QCOMPARE(platform::preferencesFolder(), folder);
    }

    void initialDocumentsFolder_documentsElseHome()
    {
        // A top-level /Documents is the answer whatever HOME says, so the HOME cases cannot be
        // checked here.
        if (QFileInfo(QStringLiteral("/Documents")).isDir()) {
            QCOMPARE(platform::initialDocumentsFolder(), QStringLiteral("/Documents"));
            QSKIP("/Documents exists on this machine, so it is always the answer");
        }
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME points at an empty temporary folder, first without and then with a Documents folder
        // inside.
        qputenv("HOME", QFile::encodeName(home.path()));
        const QString withoutDocuments = platform::initialDocumentsFolder();
        QDir(home.path()).mkdir(QStringLiteral("Documents"));
        const QString withDocuments = platform::initialDocumentsFolder();
        // HOME is restored before any QCOMPARE, since a failing comparison returns at once and
        // would leave it changed.
        qputenv("HOME", oldHome);

        QCOMPARE(withoutDocuments, QDir::cleanPath(home.path()));
        QCOMPARE(withDocuments, QDir::cleanPath(home.path() + QStringLiteral("/Documents")));
    }

    // Queued answers come out first in first out; an empty string stands for a cancelled choice,
    // and a relative path is made absolute against the current directory.
    void chooseOpenFile_queuedAnswers()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cheat.db"));
        platform::queueChosenFileForTest(file);
        platform::queueChosenFileForTest(QString());
        platform::queueChosenFileForTest(QStringLiteral("relative/cheat.db"));
        QCOMPARE(platform::chooseOpenFile(nullptr, QStringLiteral("t"), dir.path()), file);
        QCOMPARE(platform::chooseOpenFile(nullptr, QStringLiteral("t"), dir.path()), QString());
        QCOMPARE(platform::chooseOpenFile(nullptr, QStringLiteral("t"), dir.path()),
                 QDir::current().absoluteFilePath(QStringLiteral("relative/cheat.db")));

        platform::queueChosenFileForTest(QStringLiteral("/never/given"));
        // Clearing drops every queued answer, so "/never/given" is never returned and the next
        // call gets the file queued after it.
        platform::clearChosenFilesForTest();
        platform::queueChosenFileForTest(file);
        QCOMPARE(platform::chooseOpenFile(nullptr, QStringLiteral("t"), dir.path()), file);
    }

    void chooseOpenFile_dialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    // With nothing queued, chooseOpenFile shows a real dialog and blocks; a zero timer fires
    // inside the dialog's own event loop, reads its settings and then accepts or rejects it.
    void chooseOpenFile_dialog()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("notes.txt"));
        // Created so there is a real file to choose.
        QFile(file).open(QIODevice::WriteOnly);

        QString title;
        QString folder;
        QStringList filters;
        bool modal = false;
        QObject context;
        // Tied to context, so the timer is dropped with it when the slot returns.
        QTimer::singleShot(0, &context, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If no file dialog is the active modal widget, nothing is recorded and the
            // comparisons below fail.
            if (!dialog)
                return;
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            modal = dialog->isModal();
            if (accept) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, &QDialog::accept);
            } else {
                dialog->reject();
            }
        });
        const QString chosen = platform::chooseOpenFile(nullptr, QStringLiteral("Select your cheat.db file"), dir.path());

        QCOMPARE(title, QStringLiteral("Select your cheat.db file"));
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QVERIFY(modal);
        // Every filter must end in "(*)", so each one lets any file through.
        for (const QString& filter : filters)
            QVERIFY2(filter.endsWith(QStringLiteral("(*)")), qPrintable(filter));
        QCOMPARE(chosen, accept ? file : QString());
    }

    // Sets up every kind of leftover (main and game windows, a child dialog, a parentless dialog,
    // a never-shown widget, shared values, seams, a preferences file) and checks that one resetAll
    // clears all of them.
    void resetAll_closesEveryWindowAndRestoresTheSeams()
    {
        QPointer<mainWindow> main = uitest::openMainWindow();
        QPointer<gameListWindow> games = gameListWindow::instance();
        QPointer<QDialog> childDialog = new QDialog(main);
        childDialog->show();
        QPointer<QDialog> dialog = new QDialog;
        dialog->show();
        QPointer<QWidget> hidden = new QWidget;
        // The parentless dialog must emit finished exactly once, so reset closes it rather than
        // only deleting it.
        QSignalSpy closed(dialog.data(), &QDialog::finished);
        g::numGames = 12;
        g::listFocus = QStringLiteral("Codes");
        platform::setMountedVolumesForTest(QStringList{QStringLiteral("/tmp/card")});
        platform::setOptionKeyDownForTest(true);
        platform::queueChosenFileForTest(QStringLiteral("/tmp/cheat.db"));
        const QString config = platform::preferencesFolder();
        QFile(config + QStringLiteral("/Zembrin Preferences")).open(QIODevice::WriteOnly);

        uitest::resetAll();

        QVERIFY(!main);
        QVERIFY(!games);
        QVERIFY(!childDialog);
        QVERIFY(!dialog);
        QVERIFY(!hidden);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!mainWindow::existing());
        QVERIFY(!gameListWindow::existing());
        // The menu bar outlives the reset and still has its Open item.
        QVERIFY(mainMenuBar::instance()->item(QStringLiteral("menu_open")));
        QCOMPARE(g::numGames, 0);
        QCOMPARE(g::listFocus, QString());
        // Compared by inequality only, since the real volume list differs from machine to machine.
        QVERIFY(platform::mountedVolumes() != QStringList{QStringLiteral("/tmp/card")});
        QCOMPARE(platform::optionKeyDown(), QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
        // The whole preferences folder is gone, not just the file written into it.
        QVERIFY(!QFileInfo::exists(config));
        platform::queueChosenFileForTest(QStringLiteral("/tmp/next.db"));
        // The "/tmp/cheat.db" queued before the reset was dropped, so the next call returns the
        // answer queued after it.
        QCOMPARE(platform::chooseOpenFile(nullptr, QString(), QString()), QStringLiteral("/tmp/next.db"));

        // A fresh main window opens again, shown and active.
        mainWindow* again = uitest::openMainWindow();
        QVERIFY(again->isVisible());
        QCOMPARE(QApplication::activeWindow(), again);
    }

    void longDateText_namesTodaysYear()
    {
        const QString text = platform::longDateText();
        QVERIFY(text.contains(QString::number(QDate::currentDate().year())));
        QVERIFY(text != QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    }
};

// Builds the test runner for this class.
ZEMBRIN_UI_TEST_MAIN(TestMachine)
#include "tst_machine.moc"
