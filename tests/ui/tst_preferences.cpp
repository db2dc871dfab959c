// The Preferences window: its states, choosing the database location and
// the auto-load box, each checked against the preferences file.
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
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testfiles::DiskRefuses;
using testfiles::readBytes;
using testfiles::writeBytes;
using uitest::clickBox;
using uitest::openPreferences;
using uitest::preferencesFile;

// Builds the expected preferences bytes through prefsfile::Compose. Every byte-for-byte comparison
// below therefore follows that function's line layout instead of a hand-written copy of it.
QByteArray prefs(const QString& location, bool autoLoad, const QString& lastBackup)
{
    return prefsfile::Compose(location, autoLoad, lastBackup);
}

// Status text expected when nothing has been reported. Tests compare against it to show that a
// click or a cancelled dialog left no message behind.
const QString ready = QStringLiteral("Zembrin is Ready.");
// Report expected when a chosen path cannot be written into the preferences file as text. It is
// shared by the line-break rows of selectCheat and by the test of a folder name that is not UTF-8.
const QString unstorableLocation = QStringLiteral("Error: This location holds characters that Zembrin Preferences cannot store.");

} // namespace

// Qt Test class: each private slot is one test case, and a slot ending in _data supplies the rows
// for the slot of the same name. init runs before every case, so each case gets its own temporary
// folder and database.
class tst_preferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void firstRun_onlySelectAndCloseRespond();
    void locationSet_autoLoadOn_showsEverything();
    void locationSet_autoLoadOff_boxEnabledUnchecked();
    void locationWithMarkup_shownAsItIs();
    void openingAndClosing_writeNothing();
    void close_destroysWindow_reopenShowsModuleValues();

    void selectCheat_data();
    void selectCheat();
    void selectCheat_upperCaseName_accepted();
    void selectCheat_lineTwoFollowsAutoLoad();
    void selectCheat_preferencesNotWritable_changesNothing();
    void selectCheat_folderNameNotUtf8_refused_data();
    void selectCheat_folderNameNotUtf8_refused();

    void autoLoadOnAtStart_firstClickClearsAndSaves();
    void autoLoadOffAtStart_everyClickSaves();
    void autoLoadBox_preferencesNotWritable_boxGoesBack();

    void selectCheat_diskRefuses_keepsLocation();
    void autoLoadBox_diskRefuses_keepsFileAndBox();
    void autoLoadBox_inPlace_wayBackFails_saysFileMayBeDamaged();
    void autoLoadBox_syncFails_notSaved_data();
    void autoLoadBox_syncFails_notSaved();

private:
    // Writes the given preferences, then opens the main window, so start-up reads them. Callers
    // keep the returned window to check its status line.
    mainWindow* startWith(const QByteArray& preferences);

    // Held by pointer so init can replace it per case. Replacing a QTemporaryDir destroys the old
    // one, which by default removes its folder.
    std::unique_ptr<QTemporaryDir> dir_;
    // Absolute path of the small cheat database that init places under dir_. Tests use it as a
    // location that exists and is named cheat.db.
    QString database_;
};

// Runs before each case: it resets shared state, then creates a fresh folder holding one database
// with one game and one cheat.
void tst_preferences::init()
{
    // Comes before anything else, so g:: values and windows left by the previous case do not carry
    // into this one.
    uitest::resetAll();
    dir_ = std::make_unique<QTemporaryDir>();
    // The database sits two folders deep under the temporary folder. Only its name and its
    // existence matter to the location tests.
    database_ = testfiles::place(dir_->path(), QStringLiteral("card/dh/cheat.db"),
                                 "_S ULUS-10041\n_G Game\n_C1 Cheat\n_L 0x00000000 0x00000001\n\n");
}

// A default-constructed QByteArray, as passed by startWith({}), is null, so nothing is written and
// start-up sees a first run. An empty but non-null array would still be written as an empty file.
mainWindow* tst_preferences::startWith(const QByteArray& preferences)
{
    if (!preferences.isNull())
        writeBytes(preferencesFile(), preferences);
    return uitest::openMainWindow();
}

// With no preferences written, the window must come up as a fixed-size modal child of the main
// window, and only Select and Close may respond.
void tst_preferences::firstRun_onlySelectAndCloseRespond()
{
    mainWindow* w = startWith({});
    Preferences* window = openPreferences();
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QCOMPARE(window->parentWidget(), static_cast<QWidget*>(w));
    QVERIFY(window->isVisible());
    // Size and position are pinned to exact pixels. Moving any control in the form breaks these
    // checks and the screenshot comparison.
    QCOMPARE(window->size(), QSize(418, 309));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->cheatLocation->text(), QString());
    QVERIFY(!window->autoloadcheck->isChecked());
    QVERIFY(!window->autoloadcheck->isEnabled());
    QVERIFY(!window->backupDB->isEnabled());
    QVERIFY(!window->restoreDB->isEnabled());
    QVERIFY(window->selectCheat->isEnabled());
    QVERIFY(window->btn_close->isEnabled());
    // Close must not be the default button, so pressing Return does not close the window.
    QVERIFY(!window->btn_close->isDefault());
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Never"));
    QCOMPARE(window->selectCheat->text(), QStringLiteral("Select a Cheat File"));
    QCOMPARE(window->autoloadcheck->text(), QStringLiteral("AutoLoad on Open"));
    QCOMPARE(window->selectCheat->geometry(), QRect(141, 14, 136, 22));
    QCOMPARE(window->backupDB->geometry(), QRect(104, 98, 99, 22));
    QCOMPARE(window->restoreDB->geometry(), QRect(215, 98, 99, 22));
    QCOMPARE(window->btn_close->geometry(), QRect(318, 269, 80, 20));
    QCOMPARE(window->autoloadcheck->geometry(), QRect(135, 66, 148, 20));
    QCOMPARE(window->cheatLocation->geometry(), QRect(20, 46, 378, 13));
    QCOMPARE(window->lastBackupText->geometry(), QRect(20, 132, 378, 20));
    uitest::screenshot(window, QStringLiteral("preferences_firstRun"));

    // Clicks on the disabled controls do nothing.
    const QByteArray before = readBytes(preferencesFile());
    // clickBox is used on the disabled box too; a disabled QCheckBox ignores the click, so its
    // state and the file must stay as they were.
    clickBox(window->autoloadcheck);
    QTest::mouseClick(window->backupDB, Qt::LeftButton);
    QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    QVERIFY(!window->autoloadcheck->isChecked());
    // The preferences file is compared byte for byte with its state before the clicks, so even a
    // rewrite with identical meaning would show up.
    QCOMPARE(readBytes(preferencesFile()), before);
    QCOMPARE(w->message->text(), ready);
    QCOMPARE(w->_menu_preferences_Action(), false);
}

// With a location set and auto-load on, every control is enabled and the stored location and
// last-backup text appear in the window.
void tst_preferences::locationSet_autoLoadOn_showsEverything()
{
    // Auto-load of a file under another name empties, so nothing is loaded.
    const QString other = dir_->filePath(QStringLiteral("card/dh/other.db"));
    // One byte is enough: the location only has to exist as a file.
    writeBytes(other, "x");
    startWith(prefs(other, true, QStringLiteral("Friday, 5 May 2023")));
    Preferences* window = openPreferences();
    QVERIFY(window);

    QVERIFY(window->autoloadcheck->isChecked());
    QVERIFY(window->autoloadcheck->isEnabled());
    QVERIFY(window->backupDB->isEnabled());
    QVERIFY(window->restoreDB->isEnabled());
    QCOMPARE(window->cheatLocation->text(), other);
    // The stored last-backup text is shown after the fixed prefix, unchanged.
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Friday, 5 May 2023"));
    uitest::screenshot(window, QStringLiteral("preferences_locationSet"));
}

// A location whose folder name looks like rich-text tags must be shown literally.
void tst_preferences::locationWithMarkup_shownAsItIs()
{
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("<b>card</b>")));
    const QString location = dir_->filePath(QStringLiteral("<b>card</b>/cheat.db"));
    writeBytes(location, "x");
    startWith(prefs(location, false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window);
    // QLabel::text() returns the raw string in any format, so it is this format check that proves
    // the tags are displayed rather than rendered.
    QCOMPARE(window->cheatLocation->textFormat(), Qt::PlainText);
    QCOMPARE(window->cheatLocation->text(), location);
}

// A stored location enables the box even with auto-load off; only its checked state follows the
// stored value.
void tst_preferences::locationSet_autoLoadOff_boxEnabledUnchecked()
{
    startWith(prefs(database_, false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window);
    QVERIFY(!window->autoloadcheck->isChecked());
    QVERIFY(window->autoloadcheck->isEnabled());
    QVERIFY(window->backupDB->isEnabled());
    QCOMPARE(window->cheatLocation->text(), database_);
}

void tst_preferences::openingAndClosing_writeNothing()
{
    // Written by hand rather than through prefs(), with CRLF line ends. The comparison after
    // closing therefore proves the file was not rewritten at all, not even into Compose's layout.
    const QByteArray file = "DBLOC_" + QFile::encodeName(database_) + "\r\nAUTOL_1\r\nLASTB_Never\r\n";
    startWith(file);
    QPointer<Preferences> window = openPreferences();
    QVERIFY(window);
    QVERIFY(window->autoloadcheck->isChecked());
    QTest::mouseClick(window->btn_close, Qt::LeftButton);
    // QTRY_VERIFY keeps running the event loop until the QPointer turns null, that is, until the
    // window has actually been deleted.
    QTRY_VERIFY(!window);
    QCOMPARE(readBytes(preferencesFile()), file);
    // Closing the window must not reset the auto-load value held in g::.
    QCOMPARE(g::autoLoad, true);
}

// Closing deletes the window, and a later window takes its values from g:: rather than from the
// preferences file.
void tst_preferences::close_destroysWindow_reopenShowsModuleValues()
{
    startWith(prefs(database_, false, QStringLiteral("Never")));
    QPointer<Preferences> window = openPreferences();
    QVERIFY(window);
    window->close();
    // Preferences::existing() must already be null right after close(), before the deferred
    // deletion that the next line waits for.
    QVERIFY(!Preferences::existing());
    QTRY_VERIFY(!window);

    // These values are set only in memory, with the file untouched. The reopened window showing
    // them proves it reads g:: when it is built.
    g::autoLoad = true;
    g::lastBackup = QStringLiteral("today");
    g::DBloc = QStringLiteral("/else/cheat.db");
    Preferences* again = openPreferences();
    QVERIFY(again);
    QVERIFY(again->autoloadcheck->isChecked());
    QCOMPARE(again->cheatLocation->text(), QStringLiteral("/else/cheat.db"));
    QCOMPARE(again->lastBackupText->text(), QStringLiteral("Last Backup: today"));
}

// One row per kind of choice: a valid name, a wrong name, names with line breaks, and a cancelled
// dialog.
void tst_preferences::selectCheat_data()
{
    QTest::addColumn<QString>("chosenName");    // "" is a cancelled dialog
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");

    // The contents are not a database at all, yet the choice is accepted: only the file name is
    // checked.
    QTest::newRow("cheat.db, not even a database") << "cheat.db" << true
                                                   << "Cheat.db location selected. Preferences saved." << 0;
    // A wrong file name is refused with one beep, and the location stays unset.
    QTest::newRow("another name") << "cheats.txt" << false << "Error: Not a valid cheat.db file!" << 1;
    // A line break would carry the rest of the path into the next line.
    QTest::newRow("folder name with a line feed") << "line\nfeed/cheat.db" << false << unstorableLocation << 1;
    // A carriage return is refused for the same reason as a line feed, with the same report.
    QTest::newRow("folder name with a carriage return") << "carriage\rreturn/cheat.db" << false << unstorableLocation
                                                        << 1;
    // An empty queued name stands for a cancelled dialog: no report, no beep, and the status line
    // stays ready.
    QTest::newRow("cancelled") << "" << false << "Zembrin is Ready." << 0;
}

// Runs each row against a first-run window and checks the status line, the beeps, the g:: values,
// the window and the file.
void tst_preferences::selectCheat()
{
    QFETCH(QString, chosenName);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(int, beeps);

    QString chosen;
    // The cancelled row creates no file and leaves chosen empty.
    if (!chosenName.isEmpty()) {
        chosen = dir_->filePath(QStringLiteral("elsewhere/") + chosenName);
        QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
        QVERIFY(writeBytes(chosen, "not a database at all"));
    }
    mainWindow* w = startWith({});
    // An open database stays open: choosing a location loads nothing.
    g::f = database_;
    // Set after start-up so that start-up cannot overwrite it; the checks below show the choice
    // leaves it as it is.
    g::array_game = QStringList{"Loaded Game [US]"};
    const QByteArray before = readBytes(preferencesFile());
    Preferences* window = openPreferences();
    QVERIFY(window);
    // Beep counts add up over the whole run, so only the difference from this baseline is
    // compared.
    const int beepsBefore = platform::beepCount();

    // Must be queued before the click, because the dialog that the click opens takes the queued
    // name.
    platform::queueChosenFileForTest(chosen);
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);

    QCOMPARE(w->message->text(), message);
    QCOMPARE(platform::beepCount() - beepsBefore, beeps);
    QCOMPARE(g::f, database_);
    QCOMPARE(g::array_game, QStringList{"Loaded Game [US]"});
    if (accepted) {
        QCOMPARE(g::DBloc, chosen);
        QCOMPARE(window->cheatLocation->text(), chosen);
        // A first run holds auto-load off and a last backup of Never, so only the location differs
        // from the defaults in the saved file.
        QCOMPARE(readBytes(preferencesFile()), prefs(chosen, false, QStringLiteral("Never")));
        QVERIFY(window->autoloadcheck->isEnabled());
        QVERIFY(window->backupDB->isEnabled());
        QVERIFY(window->restoreDB->isEnabled());
        // A successful choice turns msg1 green; the refusal tests below expect red.
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    } else {
        // The location stays "None", the value a first run holds, and the label stays empty.
        QCOMPARE(g::DBloc, QStringLiteral("None"));
        QCOMPARE(window->cheatLocation->text(), QString());
        QCOMPARE(readBytes(preferencesFile()), before);
        QVERIFY(!window->autoloadcheck->isEnabled());
        QVERIFY(!window->backupDB->isEnabled());
        QVERIFY(!window->restoreDB->isEnabled());
    }
}

// A name in capitals is accepted, so the name check ignores letter case.
void tst_preferences::selectCheat_upperCaseName_accepted()
{
    const QString chosen = dir_->filePath(QStringLiteral("CHEAT.DB"));
    writeBytes(chosen, "x");
    startWith({});
    Preferences* window = openPreferences();
    platform::queueChosenFileForTest(chosen);
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);
    QCOMPARE(g::DBloc, chosen);
    QCOMPARE(readBytes(preferencesFile()), prefs(chosen, false, QStringLiteral("Never")));
}

void tst_preferences::selectCheat_lineTwoFollowsAutoLoad()
{
    // Auto-load on, location missing: start-up reports, the box is checked.
    startWith(prefs(QStringLiteral("/gone/cheat.db"), true, QStringLiteral("Saturday, 6 May 2023")));
    Preferences* window = openPreferences();
    QVERIFY(window->autoloadcheck->isChecked());

    platform::queueChosenFileForTest(database_);
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);

    // The choice rewrites only the location. Auto-load stays on and the last-backup text is
    // carried over as it was read at start-up.
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, true, QStringLiteral("Saturday, 6 May 2023")));
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Cheat.db location selected. Preferences saved."));
}

void tst_preferences::selectCheat_preferencesNotWritable_changesNothing()
{
    startWith({});
    Preferences* window = openPreferences();
    // Running as root, permissions cannot make the write fail: a folder in
    // the file's place can.
    QVERIFY(QFile::remove(preferencesFile()));
    // Creating a folder with a child at the file's path makes that path a non-empty directory, so
    // writing the preferences file must fail.
    QVERIFY(QDir().mkpath(preferencesFile() + QStringLiteral("/inside")));
    const int beeps = platform::beepCount();

    platform::queueChosenFileForTest(database_);
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    // A failed save leaves the location, the label and the backup button as they were.
    QCOMPARE(g::DBloc, QStringLiteral("None"));
    QCOMPARE(window->cheatLocation->text(), QString());
    QVERIFY(!window->backupDB->isEnabled());
    // The folder is still in place, so the failed save did not remove what it found at the path.
    QVERIFY(QFileInfo(preferencesFile() + QStringLiteral("/inside")).isDir());
}

void tst_preferences::selectCheat_folderNameNotUtf8_refused_data()
{
    // Runs the refusal both on a first run and with a valid location already stored, which must
    // survive the refusal.
    QTest::addColumn<bool>("locationBefore");
    QTest::newRow("no location yet") << false;
    QTest::newRow("a location chosen before") << true;
}

// A folder whose name is no UTF-8 reaches the program as text with
// replacement characters: written into the preferences file, that text
// would name no file, so the location is refused and the file left alone.
void tst_preferences::selectCheat_folderNameNotUtf8_refused()
{
    QFETCH(bool, locationBefore);
    // Built from raw bytes rather than from a QString, so the folder name really holds bytes that
    // are not valid UTF-8.
    const QByteArray folder = QFile::encodeName(dir_->path()) + "/caf\xE9 \xFF";
    // POSIX mkdir takes the byte name directly, which a QString-based call could not do.
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    // Qt's own removal passes over a name it cannot read as text.
    const auto removeFolder = qScopeGuard([&folder] {
        ::unlink((folder + "/cheat.db").constData());
        ::rmdir(folder.constData());
    });
    // O_EXCL makes the open fail if the file already exists, so a leftover from an earlier run
    // fails the check instead of being reused.
    const int fd = ::open((folder + "/cheat.db").constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    // Writes five bytes, a one-line database header.
    QVERIFY(::write(fd, "_S A\n", 5) == 5);
    QVERIFY(::close(fd) == 0);
    // What the file dialog gives for it.
    const QString chosen = QFile::decodeName(folder + "/cheat.db");
    // Without replacement characters the decoded name would still name the file, and the row would
    // test nothing.
    QVERIFY(chosen.contains(QChar::ReplacementCharacter));

    // "None" stands for no location, as on a first run.
    const QString before = locationBefore ? database_ : QStringLiteral("None");
    mainWindow* w = startWith(prefs(before, false, QStringLiteral("Never")));
    // Read after start-up, so the comparison is against the file as the program left it once open.
    const QByteArray preferences = readBytes(preferencesFile());
    Preferences* window = openPreferences();
    QVERIFY(window);
    const int beeps = platform::beepCount();

    platform::queueChosenFileForTest(chosen);
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);

    QCOMPARE(w->message->text(), unstorableLocation);
    // The refusal turns msg1 red, the opposite of the green shown on success.
    QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::DBloc, before);
    QCOMPARE(window->cheatLocation->text(), locationBefore ? database_ : QString());
    // The buttons and the box stay enabled exactly when a location was stored before the refusal.
    QCOMPARE(window->backupDB->isEnabled(), locationBefore);
    QCOMPARE(window->restoreDB->isEnabled(), locationBefore);
    QCOMPARE(window->autoloadcheck->isEnabled(), locationBefore);

    // A folder whose name is UTF-8 beside it is taken.
    const QString good = dir_->filePath(QStringLiteral(u"caf\u00E9/cheat.db"));
    QVERIFY(QDir().mkpath(QFileInfo(good).path()));
    QVERIFY(writeBytes(good, "_S A\n"));
    platform::queueChosenFileForTest(good);
    // The same window accepts the next choice, so a refusal leaves the window usable.
    QTest::mouseClick(window->selectCheat, Qt::LeftButton);
    QCOMPARE(w->message->text(), QStringLiteral("Cheat.db location selected. Preferences saved."));
    QCOMPARE(g::DBloc, good);
    QCOMPARE(readBytes(preferencesFile()), prefs(good, false, QStringLiteral("Never")));
}

// With auto-load on at start, the first click clears the box and saves, and a second click saves
// the checked state again.
void tst_preferences::autoLoadOnAtStart_firstClickClearsAndSaves()
{
    startWith(prefs(database_, true, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window->autoloadcheck->isChecked());
    // g::startprog is already true after a start with auto-load on.
    QVERIFY(g::startprog);

    // The box flips to unchecked, and the file is rewritten with only the auto-load value changed.
    clickBox(window->autoloadcheck);
    QVERIFY(!window->autoloadcheck->isChecked());
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, false, QStringLiteral("Never")));

    clickBox(window->autoloadcheck);
    QCOMPARE(g::autoLoad, true);
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, true, QStringLiteral("Never")));
}

// With auto-load off at start, every click is saved, including the first one of the run.
void tst_preferences::autoLoadOffAtStart_everyClickSaves()
{
    mainWindow* w = startWith(prefs(database_, false, QStringLiteral("Never")));
    QPointer<Preferences> window = openPreferences();
    // Starting with auto-load off leaves g::startprog false; the first click makes it true.
    QVERIFY(!g::startprog);
    const int beeps = platform::beepCount();
    // Both counters add up over the run; the end of the test checks that the clicks added to
    // neither.
    const int sounds = platform::soundPlayCount();

    // The first click of the run is saved too.
    clickBox(window->autoloadcheck);
    QVERIFY(window->autoloadcheck->isChecked());
    QCOMPARE(g::autoLoad, true);
    QVERIFY(g::startprog);
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, true, QStringLiteral("Never")));

    clickBox(window->autoloadcheck);
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, false, QStringLiteral("Never")));

    // Closed and opened again, the box shows what was saved.
    window->close();
    // The window must be deleted, not just hidden, so that the next open builds a new one from the
    // saved values.
    QTRY_VERIFY(!window);
    Preferences* again = openPreferences();
    QVERIFY(!again->autoloadcheck->isChecked());
    clickBox(again->autoloadcheck);
    QCOMPARE(g::autoLoad, true);
    QCOMPARE(readBytes(preferencesFile()), prefs(database_, true, QStringLiteral("Never")));

    // The switch reports nothing and plays nothing.
    QCOMPARE(w->message->text(), ready);
    QCOMPARE(platform::beepCount(), beeps);
    QCOMPARE(platform::soundPlayCount(), sounds);
}

// When the file cannot be written, the click is undone: the box goes back to unchecked and
// g::autoLoad stays false.
void tst_preferences::autoLoadBox_preferencesNotWritable_boxGoesBack()
{
    startWith(prefs(database_, false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(QFile::remove(preferencesFile()));
    QVERIFY(QDir().mkpath(preferencesFile() + QStringLiteral("/inside")));
    const int beeps = platform::beepCount();

    clickBox(window->autoloadcheck);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QVERIFY(!window->autoloadcheck->isChecked());
    QCOMPARE(g::autoLoad, false);
    // The folder standing in the file's place is still there after the failed save.
    QVERIFY(QFileInfo(preferencesFile() + QStringLiteral("/inside")).isDir());
}

// With the disk refusing writes, choosing a location reports the failure and changes neither the
// file nor the window.
void tst_preferences::selectCheat_diskRefuses_keepsLocation()
{
    const QString chosen = database_;
    // "None" means no location, so the backup, restore and auto-load controls start disabled.
    startWith(prefs(QStringLiteral("None"), false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window);
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();

    platform::queueChosenFileForTest(chosen);
    {
        // The block limits DiskRefuses to the click, so the checks after it run with normal disk
        // behaviour.
        DiskRefuses full;
        QTest::mouseClick(window->selectCheat, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    // The file keeps the bytes it had after start-up.
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QCOMPARE(g::DBloc, QStringLiteral("None"));
    QCOMPARE(window->cheatLocation->text(), QString());
    QVERIFY(!window->backupDB->isEnabled());
    QVERIFY(!window->restoreDB->isEnabled());
    QVERIFY(!window->autoloadcheck->isEnabled());
}

// A refused save leaves the file and the box unchanged, and the next click once the disk accepts
// writes is saved.
void tst_preferences::autoLoadBox_diskRefuses_keepsFileAndBox()
{
    const QString path = database_;
    startWith(prefs(path, false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window);
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();

    {
        DiskRefuses full;
        // Only this click happens while writes are refused.
        uitest::clickBox(window->autoloadcheck);
    }

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    QVERIFY(!window->autoloadcheck->isChecked());
    QCOMPARE(g::autoLoad, false);

    // With room again the click is saved.
    uitest::clickBox(window->autoloadcheck);
    QCOMPARE(g::autoLoad, true);
    // Written with Compose directly, which gives the same bytes as prefs().
    QCOMPARE(readBytes(preferencesFile()), prefsfile::Compose(path, true, QStringLiteral("Never")));
}

// The preferences folder takes no new file: the file is rewritten in
// place, and where even the way back fails the report says so.
void tst_preferences::autoLoadBox_inPlace_wayBackFails_saysFileMayBeDamaged()
{
    // A long last line puts the changed line in the half that gets written.
    const QString lastBackup = QStringLiteral("Wednesday, 27 September 2023 ").repeated(20);
    // Makes the file long, so the auto-load line near its start falls within the first half of the
    // new bytes.
    startWith(prefs(database_, false, lastBackup));
    Preferences* window = openPreferences();
    QVERIFY(window);
    const QByteArray old = readBytes(preferencesFile());
    const QByteArray changed = prefs(database_, true, lastBackup);

    {
        // If the folder refuses new files, saving cannot go through a new file and must rewrite
        // the existing file in place. Where that cannot be arranged, applies() is false and the
        // case is skipped.
        testfiles::FolderTakesNoNewFile readOnly(QFileInfo(preferencesFile()).absolutePath());
        if (!readOnly.applies())
            QSKIP(testfiles::kNoInPlacePath);
        // Active only inside this block, together with the read-only folder, while the click is
        // made.
        const testfiles::WriteFaults faults(QStringLiteral("always"));
        clickBox(window->autoloadcheck);
    }

    QCOMPARE(mainWindow::existing()->message->text(),
             QStringLiteral("Error: Could not save Zembrin Preferences, the file may be damaged."));
    // The file must hold the first half of the new bytes, then the old bytes from that same offset
    // on. For example, if the new bytes are 1001 long, bytes 0 to 499 are new and old bytes follow
    // from offset 500, so the changed auto-load line was written.
    QCOMPARE(readBytes(preferencesFile()), changed.left(changed.size() / 2) + old.mid(changed.size() / 2));
    // The in-memory value stays off even though the file on disk now holds the changed line.
    QCOMPARE(g::autoLoad, false);
}

void tst_preferences::autoLoadBox_syncFails_notSaved_data()
{
    QTest::addColumn<QString>("sync");  // as testfiles::SyncFails
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("renamed");  // the new file took the old one's name

    // When every sync fails, the old file keeps its name and bytes, and the report is the plain
    // one.
    QTest::newRow("every sync fails") << "all" << "Error: Could not save Zembrin Preferences." << false;
    // When only the folder sync fails, the new file has already taken the old one's name. The file
    // then holds the new bytes, but the report warns the file may be damaged.
    QTest::newRow("the folder's sync fails")
        << "folders" << "Error: Could not save Zembrin Preferences, the file may be damaged." << true;
}

// A change of the box is taken only once the file holding it is on the disk.
void tst_preferences::autoLoadBox_syncFails_notSaved()
{
    QFETCH(QString, sync);
    QFETCH(QString, report);
    QFETCH(bool, renamed);
    startWith(prefs(database_, false, QStringLiteral("Never")));
    Preferences* window = openPreferences();
    QVERIFY(window);
    const QByteArray old = readBytes(preferencesFile());
    const int beeps = platform::beepCount();

    {
        // Sync failures apply only while the click is made; the checks after the block run without
        // them.
        const testfiles::SyncFails fails(sync);
        clickBox(window->autoloadcheck);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    QCOMPARE(platform::beepCount() - beeps, 1);
    // Depending on the row, the file holds the new bytes after the rename or the old bytes without
    // it.
    QCOMPARE(readBytes(preferencesFile()), renamed ? prefs(database_, true, QStringLiteral("Never")) : old);
    // In both rows the change is not taken: g::autoLoad and the box stay off.
    QCOMPARE(g::autoLoad, false);
    QVERIFY(!window->autoloadcheck->isChecked());
    // Only the preferences file remains in its folder, so a failed save leaves no temporary file
    // beside it.
    QCOMPARE(testfiles::entries(QFileInfo(preferencesFile()).absolutePath()), QStringList{"Zembrin Preferences"});
}

ZEMBRIN_UI_TEST_MAIN(tst_preferences)
#include "tst_preferences.moc"
