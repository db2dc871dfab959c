// Backup and restore from the Preferences window, with real files.
#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "settings/ui/preferences.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <optional>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;
using uitest::backupCopy;
using uitest::preferencesFile;

// The tests compare this list to show that backup and restore leave no extra file, such as a
// temporary one, in the preferences folder.
QStringList preferencesFolderEntries()
{
    return entries(platform::preferencesFolder());
}

// first is 69 bytes with CRLF line ends, and second is 67 bytes with LF. inPlace and
// restore_cardFull rely on first being the longer one.
const QByteArray first = "_S ULUS-10041\r\n_G First [US]\r\n_C1 Cheat\r\n_L 0x00000000 0x00000001\r\n\r\n";
const QByteArray second = "_S ULES-00001\n_G Second [EU]\n_C0 Other \xa9\n_L 0x00000002 0x00000003\n\n";
// The report that tests expect both when the database is missing and when its location is refused.
const QString noDatabase = QStringLiteral("The specified cheat.db does not exist! Please choose a new one.");

} // namespace

// init gives each test a fresh temporary folder holding the database as card/dh/cheat.db with the
// bytes of first. The backup copy lives in the preferences folder.
class tst_backup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void backup_copiesDatabase_recordsDate();
    void backup_twice_replacesCopyAndDate();
    void backup_databaseGone_changesNothing();
    void backup_followsTheBox_notAutoLoad();
    void backup_copyFails_leavesEveryFile();
    void backup_preferencesNotWritable_reportsError();

    void restore_replacesDatabase_keepsCopy();
    void restore_withoutBackup_leavesDatabase();
    void restore_databaseDeleted_placesCopyInItsFolder();
    void backupEditRestore_bringsBackTheBytes();
    void restore_copyFails_leavesEveryFile();

    void refusedLocation_changesNothing_data();
    void refusedLocation_changesNothing();

    void backup_diskRefuses_keepsOldCopyAndDate();

    void notRegularFile_refusedAndChangesNothing_data();
    void notRegularFile_refusedAndChangesNothing();
    void restore_diskRefuses_keepsDatabase();

    void inPlace_data();
    void inPlace();
    void syncFails_data();
    void syncFails();
    void restore_cardFull_data();
    void restore_cardFull();

private:
    Preferences* openWith(const QString& location, bool autoLoad, const QString& lastBackup);

    // Replacing the pointer in init deletes the previous test's folder along with its files.
    std::unique_ptr<QTemporaryDir> dir_;
    QString database_;
};

void tst_backup::init()
{
    // Runs first, so the last test's windows and preferences are gone before new files are placed.
    uitest::resetAll();
    dir_ = std::make_unique<QTemporaryDir>();
    // database_ keeps the full path that testfiles::place returns; every test reads and writes the
    // database through it.
    database_ = testfiles::place(dir_->path(), QStringLiteral("card/dh/cheat.db"), first);
}

// Start-up with these preferences (auto-load off), then the Preferences window.
Preferences* tst_backup::openWith(const QString& location, bool autoLoad, const QString& lastBackup)
{
    // The file is written before the main window opens, so start-up reads this location and date.
    writeBytes(preferencesFile(), prefsfile::Compose(location, false, lastBackup));
    uitest::openMainWindow();
    // Set after start-up, so it does not change what start-up read from the file; tests use it to
    // make g differ from the box.
    g::autoLoad = autoLoad;
    return uitest::openPreferences();
}

void tst_backup::backup_copiesDatabase_recordsDate()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(window->backupDB->isEnabled());
    // Counters are read just before the click, so the differences below count only that click.
    const int sounds = platform::soundPlayCount();
    const int beeps = platform::beepCount();
    const QString today = platform::longDateText();

    QTest::mouseClick(window->backupDB, Qt::LeftButton);

    QCOMPARE(readBytes(backupCopy()), first);
    QCOMPARE(readBytes(database_), first);
    QCOMPARE(g::lastBackup, today);
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: ") + today);
    // The file is rewritten with the same location and auto-load value and only the new date.
    QCOMPARE(readBytes(preferencesFile()), prefsfile::Compose(database_, false, today));
    mainWindow* w = mainWindow::existing();
    QCOMPARE(w->message->text(), QStringLiteral("Cheat Database successfully backed up!"));
    QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(platform::soundPlayCount() - sounds, 1);
    QCOMPARE(platform::beepCount(), beeps);
    // Exactly two entries, so the backup left nothing else beside its copy.
    QCOMPARE(preferencesFolderEntries(), (QStringList{"Zembrin Preferences", "cheat.db"}));
    uitest::screenshot(window, QStringLiteral("preferences_afterBackup"));
}

void tst_backup::backup_twice_replacesCopyAndDate()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Monday, 1 May 2023"));
    QTest::mouseClick(window->backupDB, Qt::LeftButton);
    QCOMPARE(readBytes(backupCopy()), first);

    writeBytes(database_, second);
    // A value the click must overwrite, so the comparison below proves the second backup recorded
    // the date again.
    g::lastBackup = QStringLiteral("overwritten");
    const int sounds = platform::soundPlayCount();
    QTest::mouseClick(window->backupDB, Qt::LeftButton);

    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(g::lastBackup, platform::longDateText());
    QCOMPARE(readBytes(preferencesFile()), prefsfile::Compose(database_, false, platform::longDateText()));
    QCOMPARE(platform::soundPlayCount() - sounds, 1);
    QCOMPARE(preferencesFolderEntries(), (QStringList{"Zembrin Preferences", "cheat.db"}));
}

void tst_backup::backup_databaseGone_changesNothing()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Monday, 1 May 2023"));
    // The copy holds second, so the test can show that a failed backup leaves it as it was.
    QVERIFY(writeBytes(backupCopy(), second));
    QVERIFY(QFile::remove(database_));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->backupDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), noDatabase);
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(g::lastBackup, QStringLiteral("Monday, 1 May 2023"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Monday, 1 May 2023"));
    QCOMPARE(readBytes(preferencesFile()), preferences);
}

void tst_backup::backup_followsTheBox_notAutoLoad()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(!window->autoloadcheck->isChecked());
    // A box state that differs from autoLoad: line 2 follows the box.
    g::autoLoad = true;
    QTest::mouseClick(window->backupDB, Qt::LeftButton);
    QCOMPARE(readBytes(preferencesFile()), prefsfile::Compose(database_, false, platform::longDateText()));
    // g keeps true: the backup writes the box's value to the file without changing g.
    QCOMPARE(g::autoLoad, true);
}

void tst_backup::backup_copyFails_leavesEveryFile()
{
    // A folder named cheat.db exists but cannot be copied.
    const QString folder = dir_->filePath(QStringLiteral("folder/cheat.db"));
    // mkpath creates a folder named cheat.db, which the backup then tries to copy.
    QVERIFY(QDir().mkpath(folder));
    Preferences* window = openWith(folder, false, QStringLiteral("Monday, 1 May 2023"));
    QVERIFY(writeBytes(backupCopy(), second));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->backupDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not back up Cheat.db."));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::lastBackup, QStringLiteral("Monday, 1 May 2023"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Monday, 1 May 2023"));
    QCOMPARE(preferencesFolderEntries(), (QStringList{"Zembrin Preferences", "cheat.db"}));
}

void tst_backup::backup_preferencesNotWritable_reportsError()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    // Running as root, permissions cannot make the write fail: a folder in
    // the file's place can.
    QVERIFY(QFile::remove(preferencesFile()));
    // The child makes the folder non-empty, so a file cannot be written in its place.
    QVERIFY(QDir().mkpath(preferencesFile() + QStringLiteral("/inside")));
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->backupDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    // The copy was made before the preferences save failed, and it stays.
    QCOMPARE(readBytes(backupCopy()), first);
    QVERIFY(QFileInfo(preferencesFile() + QStringLiteral("/inside")).isDir());
    // The date never reached the file: neither the window nor module g holds it.
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Never"));
}

void tst_backup::restore_replacesDatabase_keepsCopy()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Monday, 1 May 2023"));
    QVERIFY(writeBytes(backupCopy(), second));
    const QByteArray preferences = readBytes(preferencesFile());
    // What is loaded stays loaded.
    g::f = database_;
    g::array_game = QStringList{"First [US]"};
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->restoreDB, Qt::LeftButton);

    QCOMPARE(readBytes(database_), second);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::lastBackup, QStringLiteral("Monday, 1 May 2023"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Monday, 1 May 2023"));
    QCOMPARE(g::array_game, QStringList{"First [US]"});
    QCOMPARE(g::f, database_);
    mainWindow* w = mainWindow::existing();
    QCOMPARE(w->message->text(), QStringLiteral("Cheat Database successfully restored!"));
    QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(platform::soundPlayCount() - sounds, 1);
    // Only cheat.db remains, so the restore left no temporary file beside it.
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card/dh"))), QStringList{"cheat.db"});
}

void tst_backup::restore_withoutBackup_leavesDatabase()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(!QFile::exists(backupCopy()));
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->restoreDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: There is no database backup to restore!"));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(database_), first);
}

void tst_backup::restore_databaseDeleted_placesCopyInItsFolder()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(writeBytes(backupCopy(), second));
    // With the database gone, the restore still writes the copy to the remembered path.
    QVERIFY(QFile::remove(database_));

    QTest::mouseClick(window->restoreDB, Qt::LeftButton);

    QCOMPARE(readBytes(database_), second);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Cheat Database successfully restored!"));
}

void tst_backup::backupEditRestore_bringsBackTheBytes()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QTest::mouseClick(window->backupDB, Qt::LeftButton);
    writeBytes(database_, second);
    QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    QCOMPARE(readBytes(database_), first);
}

void tst_backup::restore_copyFails_leavesEveryFile()
{
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(writeBytes(backupCopy(), second));
    // The card's folder gone, a plain file in its place: nothing can be
    // written where the database was.
    QVERIFY(QDir(dir_->filePath(QStringLiteral("card/dh"))).removeRecursively());
    // card/dh is now a plain file, so no path under it can be opened.
    QVERIFY(writeBytes(dir_->filePath(QStringLiteral("card/dh")), "plain file"));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->restoreDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not restore Cheat.db."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(readBytes(dir_->filePath(QStringLiteral("card/dh"))), QByteArray("plain file"));
    QCOMPARE(readBytes(preferencesFile()), preferences);
    // The card folder holds only dh, and the restore did not recreate a folder.
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card"))), QStringList{"dh"});
}

void tst_backup::refusedLocation_changesNothing_data()
{
    QTest::addColumn<QString>("location");   // "@" is the test folder, "~" the preferences folder
    QTest::addColumn<bool>("restore");

    QTest::newRow("backup: the backup copy itself") << "~/cheat.db" << false;
    QTest::newRow("restore: the backup copy itself") << "~/cheat.db" << true;
    QTest::newRow("backup: the copy by another spelling") << "~/./cheat.db" << false;
    // A file that exists but is not named cheat.db.
    QTest::newRow("backup: another name") << "@/card/dh/notes.txt" << false;
    QTest::newRow("restore: another name") << "@/card/dh/notes.txt" << true;
    // xcheat.db ends in cheat.db and is still refused.
    QTest::newRow("restore: a name one letter longer") << "@/card/dh/xcheat.db" << true;
}

void tst_backup::refusedLocation_changesNothing()
{
    QFETCH(QString, location);
    QFETCH(bool, restore);

    // For example, "@/card/dh/notes.txt" becomes a path inside this test's temporary folder.
    location.replace(u'@', dir_->path());
    location.replace(u'~', platform::preferencesFolder());
    // These files sit next to the database so the test can show that neither refused name was
    // touched.
    writeBytes(dir_->filePath(QStringLiteral("card/dh/notes.txt")), "notes");
    writeBytes(dir_->filePath(QStringLiteral("card/dh/xcheat.db")), "x");
    Preferences* window = openWith(location, false, QStringLiteral("Never"));
    // The button stays enabled, so the refusal comes from the click itself.
    QVERIFY(window->backupDB->isEnabled());
    QVERIFY(writeBytes(backupCopy(), second));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(restore ? window->restoreDB : window->backupDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), noDatabase);
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(readBytes(dir_->filePath(QStringLiteral("card/dh/notes.txt"))), QByteArray("notes"));
    QCOMPARE(readBytes(dir_->filePath(QStringLiteral("card/dh/xcheat.db"))), QByteArray("x"));
    QCOMPARE(readBytes(database_), first);
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
}

void tst_backup::backup_diskRefuses_keepsOldCopyAndDate()
{
    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, first));
    Preferences* window = openWith(path, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), second));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        // The scope limits the refusal to the click; the files are read back after it ends.
        DiskRefuses full;
        QTest::mouseClick(window->backupDB, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not back up Cheat.db."));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(readBytes(path), first);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Never"));
    QCOMPARE(entries(platform::preferencesFolder()), (QStringList{"Zembrin Preferences", "cheat.db"}));
}

void tst_backup::restore_diskRefuses_keepsDatabase()
{
    const QString path = database_;
    Preferences* window = openWith(path, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), second));
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        DiskRefuses full;
        QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not restore Cheat.db."));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(path), first);
    QCOMPARE(readBytes(backupCopy()), second);
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card/dh"))), QStringList{"cheat.db"});

    // The copy stays, so the restore can be repeated.
    QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Cheat Database successfully restored!"));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(readBytes(path), second);
}

void tst_backup::inPlace_data()
{
    QTest::addColumn<bool>("restore");      // else a backup
    QTest::addColumn<qint64>("limit");      // file size limit, 0 for none
    QTest::addColumn<QString>("fault");     // as testfiles::WriteFaults
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("newBytesKept");  // copied bytes that lead the old ones; -1: all of them

    // A backup writes the longer database over the shorter copy, a restore
    // the shorter copy over the longer database.
    const QString backedUp = QStringLiteral("Cheat Database successfully backed up!");
    const QString restored = QStringLiteral("Cheat Database successfully restored!");
    QTest::newRow("backup, room") << false << qint64(0) << "" << backedUp << -1;
    // The backup writes 69 bytes over the 67-byte copy. A limit of 68 stops it one byte short, and
    // a newBytesKept of 0 means the copy is expected as it was.
    QTest::newRow("backup, card full") << false << qint64(second.size() + 1) << ""
                                       << "Error: Could not back up Cheat.db." << 0;
    // Here the copy is expected to hold the first 34 bytes of first, then second from byte 34 on.
    QTest::newRow("backup, I/O error and on the way back")
        << false << qint64(0) << "always" << "Error: Could not back up Cheat.db, the backup copy may be damaged."
        << int(first.size() / 2);
    QTest::newRow("restore, room") << true << qint64(0) << "" << restored << -1;
    // The restore writes 67 bytes over the 69-byte database and stops at 16. The database is
    // expected whole and unchanged.
    QTest::newRow("restore, write fails part way") << true << qint64(16) << ""
                                                   << "Error: Could not restore Cheat.db." << 0;
    QTest::newRow("restore, I/O error, old bytes back") << true << qint64(0) << "once"
                                                        << "Error: Could not restore Cheat.db." << 0;
    // Here the database is expected to hold the first 33 bytes of second, then first from byte 33
    // on.
    QTest::newRow("restore, I/O error and on the way back")
        << true << qint64(0) << "always"
        << "Error: Could not restore Cheat.db, the file may be damaged. The backup copy is kept."
        << int(second.size() / 2);
}

// Where the folder takes no new file, backup and restore rewrite the file
// in place, on the same terms as Save.
void tst_backup::inPlace()
{
    QFETCH(bool, restore);
    QFETCH(qint64, limit);
    QFETCH(QString, fault);
    QFETCH(QString, report);
    QFETCH(int, newBytesKept);
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), second));
    // The target is the file being written: the database on a restore, the backup copy on a
    // backup.
    const QString target = restore ? database_ : backupCopy();
    const QByteArray old = restore ? first : second;
    const QByteArray copied = restore ? second : first;
    const QString folder = QFileInfo(target).absolutePath();
    const QStringList before = entries(folder);

    {
        testfiles::FolderTakesNoNewFile readOnly(folder);
        // Skipped where this machine cannot make the folder refuse new files.
        if (!readOnly.applies())
            QSKIP(testfiles::kNoInPlacePath);
        // Faults and the size limit apply only inside this scope, while the click runs.
        const testfiles::WriteFaults faults(fault, limit);
        QTest::mouseClick(restore ? window->restoreDB : window->backupDB, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    // newBytesKept of -1 expects the copied bytes whole. Otherwise it expects that many copied
    // bytes followed by the old file's bytes from the same offset on.
    QCOMPARE(readBytes(target), newBytesKept < 0 ? copied : copied.left(newBytesKept) + old.mid(newBytesKept));
    // The source file of the copy is never changed.
    QCOMPARE(readBytes(restore ? backupCopy() : database_), restore ? second : first);
    // No new entries in the folder, so the write stayed in place.
    QCOMPARE(entries(folder), before);
    // A backup also rewrote the preferences file in place, with the date.
    if (!restore && newBytesKept < 0)
        QVERIFY(readBytes(preferencesFile()).endsWith("LASTB_" + g::lastBackup.toUtf8() + "\n"));
}

void tst_backup::syncFails_data()
{
    QTest::addColumn<bool>("restore");   // else a backup
    QTest::addColumn<bool>("inPlace");   // else through a temporary file and a rename
    QTest::addColumn<QString>("sync");   // as testfiles::SyncFails
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("copied");    // the target holds the copied bytes, else its old ones

    const QString backupFailed = QStringLiteral("Error: Could not back up Cheat.db.");
    const QString backupDamaged = QStringLiteral("Error: Could not back up Cheat.db, the backup copy may be damaged.");
    const QString restoreFailed = QStringLiteral("Error: Could not restore Cheat.db.");
    const QString restoreDamaged =
        QStringLiteral("Error: Could not restore Cheat.db, the file may be damaged. The backup copy is kept.");
    QTest::newRow("backup, every sync fails") << false << false << "all" << backupFailed << false;
    // In these rows the file reached the disk, but its folder's sync failed, so the target holds
    // the copied bytes while the report still says it may be damaged.
    QTest::newRow("backup, the folder's sync fails") << false << false << "folders" << backupDamaged << true;
    QTest::newRow("backup in place, the sync fails") << false << true << "firstFile" << backupFailed << false;
    QTest::newRow("backup in place, every sync fails") << false << true << "all" << backupDamaged << false;
    QTest::newRow("restore, every sync fails") << true << false << "all" << restoreFailed << false;
    QTest::newRow("restore, the folder's sync fails") << true << false << "folders" << restoreDamaged << true;
    QTest::newRow("restore in place, the sync fails") << true << true << "firstFile" << restoreFailed << false;
    QTest::newRow("restore in place, every sync fails") << true << true << "all" << restoreDamaged << false;
}

// Backup and restore say success only once the copy is on the card; a
// backup whose copy is not records no date.
void tst_backup::syncFails()
{
    QFETCH(bool, restore);
    QFETCH(bool, inPlace);
    QFETCH(QString, sync);
    QFETCH(QString, report);
    QFETCH(bool, copied);
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), second));
    const QString target = restore ? database_ : backupCopy();
    const QByteArray old = restore ? first : second;
    const QString folder = QFileInfo(target).absolutePath();
    const QStringList before = entries(folder);
    const QByteArray preferences = readBytes(preferencesFile());
    const int sounds = platform::soundPlayCount();

    {
        const testfiles::WritePath path(folder, inPlace);
        // Skipped where this machine cannot force the asked write path.
        if (!path.applies())
            QSKIP(testfiles::kNoInPlacePath);
        // Sync failures apply only inside this scope, while the click runs.
        const testfiles::SyncFails fails(sync);
        QTest::mouseClick(restore ? window->restoreDB : window->backupDB, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::soundPlayCount(), sounds);
    // copied true expects the source's bytes in the target, false the target's old bytes.
    QCOMPARE(readBytes(target), copied ? (restore ? second : first) : old);
    QCOMPARE(readBytes(restore ? backupCopy() : database_), restore ? second : first);
    QCOMPARE(entries(folder), before);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    // No row records a date, not even the rows where the copy's bytes did reach the target.
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Never"));
}

void tst_backup::restore_cardFull_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QString>("report");

    QTest::newRow("shorter copy, written in place") << first << second
                                                    << QStringLiteral("Cheat Database successfully restored!");
    // Writing 69 bytes over the 67-byte database does not fit in place, and there is no room
    // beside it either.
    QTest::newRow("longer copy, no room either way") << second << first << QStringLiteral("Error: Could not restore Cheat.db.");
}

// A card with no room for a second copy of the database: a restore that
// fits in its place is written there, one that does not is refused.
void tst_backup::restore_cardFull()
{
    QFETCH(QByteArray, database);
    QFETCH(QByteArray, copy);
    QFETCH(QString, report);
    QVERIFY(writeBytes(database_, database));
    Preferences* window = openWith(database_, false, QStringLiteral("Never"));
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), copy));

    {
        // The folder has no room for a file beside the database, so only a write over the database
        // itself can succeed.
        const testfiles::NoRoomBeside full(database_, ENOSPC, false);
        QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    // An error row expects the database to be left as it was, a success row expects the copy's
    // bytes.
    QCOMPARE(readBytes(database_), report.startsWith(QLatin1String("Error")) ? database : copy);
    QCOMPARE(readBytes(backupCopy()), copy);
    // Only cheat.db remains, so no temporary file was left beside it.
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card/dh"))), QStringList{"cheat.db"});
}

// A FIFO would hang the program and a device never ends: neither is read
// nor written over, and a good backup copy stays.
void tst_backup::notRegularFile_refusedAndChangesNothing_data()
{
    QTest::addColumn<bool>("backup");      // else restore
    QTest::addColumn<bool>("atDatabase");  // else at the backup copy
    QTest::addColumn<QString>("kind");

    // Each kind is tried as the source file: the database for a backup, the backup copy for a
    // restore.
    for (const char* kind : {"fifo", "zero"}) {
        QTest::addRow("backup from %s", kind) << true << true << QString::fromLatin1(kind);
        QTest::addRow("restore from %s", kind) << false << false << QString::fromLatin1(kind);
    }
    // Only our own FIFO is offered as a target: code that wrongly wrote
    // through a link to a device would replace the machine's device (tests
    // run as root).
    QTest::newRow("backup over fifo") << true << false << "fifo";
    QTest::newRow("restore over fifo") << false << true << "fifo";
}

void tst_backup::notRegularFile_refusedAndChangesNothing()
{
    QFETCH(bool, backup);
    QFETCH(bool, atDatabase);
    QFETCH(QString, kind);

    Preferences* window = openWith(database_, false, QStringLiteral("Monday, 1 May 2023"));
    QVERIFY(writeBytes(backupCopy(), second));
    // The special file replaces the target after start-up, so start-up saw a regular file at that
    // path.
    const testfiles::NotRegularFile special(atDatabase ? database_ : backupCopy(), kind);
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(backup ? window->backupDB : window->restoreDB, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(),
             backup ? QStringLiteral("Error: Could not back up Cheat.db.") : QStringLiteral("Error: Could not restore Cheat.db."));
    // The refusal happens before any open, so a FIFO never blocks the click.
    QVERIFY(!special.wasOpened());
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    // The file on the other side of the copy, a regular file, keeps its bytes.
    if (atDatabase)
        QCOMPARE(readBytes(backupCopy()), second);
    else
        QCOMPARE(readBytes(database_), first);
    const QFileInfo stillThere(atDatabase ? database_ : backupCopy());
    // A fifo row must leave a FIFO in place, and a zero row must leave a symbolic link.
    QCOMPARE(stillThere.isSymLink(), kind != QLatin1String("fifo"));
    QVERIFY(!stillThere.isFile());
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::lastBackup, QStringLiteral("Monday, 1 May 2023"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Monday, 1 May 2023"));
}

// Expands to main, which runs these tests under the offscreen platform with the Zembrin
// application object.
ZEMBRIN_UI_TEST_MAIN(tst_backup)
#include "tst_backup.moc"
