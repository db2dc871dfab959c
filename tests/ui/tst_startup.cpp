// The main window's open handler: the preferences file and the auto-load.
#include "database/g.h"
#include "database/prefsfile.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <optional>

namespace {

using testfiles::readBytes;
using testfiles::writeBytes;
using uitest::preferencesFile;

// One game with LF line ends and no region tag in its title. The loaded-database test shows that
// loading turns this title into "Test Game [US]".
const QByteArray oneGame = "_S ULUS-10041\n_G Test Game\n_C1 Infinite Health\n_L 0x00000000 0x00000001\n\n";
// The status texts below are compared exactly against the main window's message label.
const QString notThere = QStringLiteral("Current selected database does not exist! Please select a new one.");
const QString ready = QStringLiteral("Zembrin is Ready.");
const QString notValid = QStringLiteral("Error: Not a valid cheat.db file!");
const QString cannotRead = QStringLiteral("Error: Could not read cheat.db");
// Colours of the msg1 and msg2 lamps: green after a success and red after a failure.
const QColor green(0x00, 0xFF, 0x00);
const QColor red(0xFF, 0x00, 0x00);

// oneGame as cheat.db in dir, and preferences that auto-load it; whether
// both were written.
bool autoLoadOneGame(const QTemporaryDir& dir)
{
    // The preferences file has three lines: DBLOC_ followed by the database path, AUTOL_1, and
    // LASTB_Never. encodeName turns the path into local 8-bit bytes, which is how the rest of the
    // file is written. Because of the &&, the preferences are not written if writing the database
    // failed.
    const QString database = dir.filePath(QStringLiteral("cheat.db"));
    return writeBytes(database, oneGame)
        && writeBytes(preferencesFile(), "DBLOC_" + QFile::encodeName(database) + "\nAUTOL_1\nLASTB_Never\n");
}

// A different game from oneGame. Seeing its ID after reopening proves the database was read again
// rather than kept in memory.
const QByteArray olderCopy = "_S ULES-00001\n_G Older [EU]\n_C0 Other\n_L 0x00000002 0x00000003\n\n";

// Closes the main window and opens a new one, as its accessor does.
mainWindow* reopenMainWindow()
{
    // The QPointer becomes null once the old window is deleted.
    QPointer<mainWindow> old = mainWindow::existing();
    old->close();
    // Delivers pending deleteLater events, so a window that schedules its own deletion on close is
    // gone before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Returns null if the old window survived or an instance can still be found. The caller's
    // QVERIFY then fails instead of quietly reusing the old window.
    if (old || mainWindow::existing())
        return nullptr;
    return uitest::openMainWindow();
}

} // namespace

class tst_startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void firstStart_createsDefaultFile_andIsReady();
    void existingFile_isReadAndNotRewritten();
    void fewerLines_readAsEmpty();
    // QtTest runs preferencesFailure_reportedThenDefaults once for each row that this _data
    // function adds.
    void preferencesFailure_reportedThenDefaults_data();
    void preferencesFailure_reportedThenDefaults();

    void autoLoad_data();
    void autoLoad();
    void autoLoad_loadedDatabase_isTaggedAndCounted();
    void autoLoad_linesNotKept_reportedThenSaveDropsThem_data();
    void autoLoad_linesNotKept_reportedThenSaveDropsThem();
    void autoLoad_notADatabase_refusedAndKeptAsItIs();
    void autoLoad_gameListStandsBesideTheMainWindowAndFollowsIt();

    void mainWindowAnew_readsPreferencesAgain();
    void mainWindowAnew_preferencesGone_createdWithDefaults_valuesKept();
};

void tst_startup::firstStart_createsDefaultFile_andIsReady()
{
    QVERIFY(!QFile::exists(preferencesFile()));
    // The beep count is taken as a baseline. A clean first start must not beep.
    const int beeps = platform::beepCount();

    mainWindow* w = uitest::openMainWindow();

    // The default file is written with LF line ends.
    QCOMPARE(readBytes(preferencesFile()), QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n"));
    QCOMPARE(g::prefloc, preferencesFile());
    QCOMPARE(w->message->text(), ready);
    QCOMPARE(w->msg1->FillColor(), green);
    QCOMPARE(w->msg2->FillColor(), green);
    QCOMPARE(platform::beepCount(), beeps);
    QCOMPARE(g::DBloc, QStringLiteral("None"));
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    // An empty g::f means no database is open.
    QVERIFY(g::f.isEmpty());
    QVERIFY(g::array_game.isEmpty());
}

void tst_startup::existingFile_isReadAndNotRewritten()
{
    // The file uses CRLF line ends. The values read back below have no trailing CR, and the file
    // is still byte for byte the same afterwards.
    const QByteArray contents = "DBLOC_/nowhere/cheat.db\r\nAUTOL_0\r\nLASTB_Monday, 1 May 2023\r\n";
    QVERIFY(writeBytes(preferencesFile(), contents));

    mainWindow* w = uitest::openMainWindow();

    QCOMPARE(g::DBloc, QStringLiteral("/nowhere/cheat.db"));
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(g::lastBackup, QStringLiteral("Monday, 1 May 2023"));
    QCOMPARE(readBytes(preferencesFile()), contents);
    QCOMPARE(w->message->text(), ready);
}

void tst_startup::fewerLines_readAsEmpty()
{
    // The file has only the location line. The missing lines are read as empty: auto-load is off
    // and the last backup is an empty string, not the default "Never".
    QVERIFY(writeBytes(preferencesFile(), "DBLOC_/x/cheat.db\n"));
    mainWindow* w = uitest::openMainWindow();
    QCOMPARE(g::DBloc, QStringLiteral("/x/cheat.db"));
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(g::lastBackup, QString());
    QCOMPARE(w->message->text(), ready);
}

void tst_startup::preferencesFailure_reportedThenDefaults_data()
{
    // "folder" puts a directory in the file's place. "fifo" and "zero" are passed to
    // NotRegularFile as the kind of file to create.
    QTest::addColumn<QString>("inItsPlace");  // "" when the file cannot be created
    QTest::addColumn<QString>("message");
    const QString cannotReadPrefs = QStringLiteral("Error: Could not read Zembrin Preferences.");
    QTest::newRow("cannot be created") << "" << QStringLiteral("Error: Could not save Zembrin Preferences.");
    QTest::newRow("cannot be read") << "folder" << cannotReadPrefs;
    QTest::newRow("a FIFO") << "fifo" << cannotReadPrefs;
    QTest::newRow("a link to /dev/zero") << "zero" << cannotReadPrefs;
}

void tst_startup::preferencesFailure_reportedThenDefaults()
{
    QFETCH(QString, inItsPlace);
    QFETCH(QString, message);
    const bool folderInItsPlace = inItsPlace == QLatin1String("folder");
    // Running as root, permissions stop nothing: a folder in the file's
    // place cannot be read, and a full disk takes no new file.
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(preferencesFile() + QStringLiteral("/inside")));
    // A NotRegularFile is built only for the fifo and zero rows.
    std::optional<testfiles::NotRegularFile> special;
    if (!inItsPlace.isEmpty() && !folderInItsPlace)
        special.emplace(preferencesFile(), inItsPlace);
    const int beeps = platform::beepCount();

    mainWindow* w = nullptr;
    {
        // The block limits the DiskRefuses object to the time the window is opening, and only the
        // "cannot be created" row gets one.
        std::optional<testfiles::DiskRefuses> full;
        if (inItsPlace.isEmpty())
            full.emplace();
        w = uitest::openMainWindow();
    }

    QCOMPARE(w->message->text(), message);
    // The special file must never have been opened. Opening a FIFO could block, and reading the
    // zero link would never end.
    QVERIFY(!special || !special->wasOpened());
    QCOMPARE(w->msg1->FillColor(), red);
    QCOMPARE(w->msg2->FillColor(), red);
    // Exactly one beep for the failure.
    QCOMPARE(platform::beepCount() - beeps, 1);
    // The in-memory defaults are in force even though no file of defaults could be written.
    QCOMPARE(g::DBloc, QStringLiteral("None"));
    QCOMPARE(g::autoLoad, false);
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    QVERIFY(g::f.isEmpty());
    // Whatever took the file's place is left as it was: the directory stays a directory, the link
    // stays a link, and when creation failed nothing exists at all.
    QCOMPARE(QFileInfo(preferencesFile()).isDir(), folderInItsPlace);
    // Left as it was: never replaced by a file of defaults.
    QCOMPARE(QFileInfo::exists(preferencesFile()), !inItsPlace.isEmpty());
    QCOMPARE(QFileInfo(preferencesFile()).isSymLink(), inItsPlace == QLatin1String("zero"));
}

void tst_startup::autoLoad_data()
{
    QTest::addColumn<QString>("fileName");     // made in the test folder; "" for none
    QTest::addColumn<QString>("kind");        // "file", "folder", or as testfiles::NotRegularFile
    QTest::addColumn<QByteArray>("line1");     // "@" stands for the made file's path
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("emptied");

    QTest::newRow("present") << "cheat.db" << "file" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                             << ready << 0 << true << false;
    // The capitalised name still loads, so the name check ignores case.
    QTest::newRow("present, name in capitals") << "CHEAT.DB" << "file" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                                               << ready << 0 << true << false;
    // AUTOL_ and xxxxxx are both six characters. Only the character after them decides the
    // setting, and "1" turns auto-load on.
    QTest::newRow("any prefix turns it on") << "cheat.db" << "file" << QByteArray("DBLOC_@") << QByteArray("xxxxxx1")
                                            << ready << 0 << true << false;
    QTest::newRow("auto-load off") << "cheat.db" << "file" << QByteArray("DBLOC_@") << QByteArray("AUTOL_0")
                                   << ready << 0 << false << false;
    QTest::newRow("other text leaves it off") << "cheat.db" << "file" << QByteArray("DBLOC_@")
                                              << QByteArray("AUTOL_yes") << ready << 0 << false << false;
    // With no file made, database is the folder's path, so this location becomes that folder
    // followed by /gone/cheat.db, which does not exist.
    QTest::newRow("missing") << "" << "file" << QByteArray("DBLOC_@/gone/cheat.db") << QByteArray("AUTOL_1")
                             << notThere << 1 << false << false;
    QTest::newRow("location None") << "" << "file" << QByteArray("DBLOC_None") << QByteArray("AUTOL_1")
                                   << notThere << 1 << false << false;
    QTest::newRow("location empty") << "" << "file" << QByteArray("DBLOC_") << QByteArray("AUTOL_1")
                                    << notThere << 1 << false << false;
    // A file under another name is not loaded, but the game list is still shown, empty and
    // disabled.
    QTest::newRow("another name") << "mycheats.txt" << "file" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                                  << ready << 0 << false << true;
    // A directory named cheat.db stands in for a database that cannot be read.
    QTest::newRow("cannot be read") << "cheat.db" << "folder" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                                    << cannotRead << 1 << false << false;
    // Start-up must neither hang on a FIFO nor read a device without end.
    QTest::newRow("a FIFO") << "cheat.db" << "fifo" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                            << cannotRead << 1 << false << false;
    QTest::newRow("a link to /dev/zero") << "cheat.db" << "zero" << QByteArray("DBLOC_@") << QByteArray("AUTOL_1")
                                         << cannotRead << 1 << false << false;
}

void tst_startup::autoLoad()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    QFETCH(bool, loaded);
    QFETCH(bool, emptied);

    QTemporaryDir dir;
    // Serves as the "@" replacement in rows that make no file.
    QString database = dir.path();
    std::optional<testfiles::NotRegularFile> special;
    if (!fileName.isEmpty()) {
        database = dir.filePath(fileName);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(fileName));
        else if (kind == QLatin1String("file"))
            QVERIFY(writeBytes(database, oneGame));
        else
            special.emplace(database, kind);
    }
    line1.replace("@", QFile::encodeName(database));
    QVERIFY(writeBytes(preferencesFile(), line1 + "\n" + line2 + "\nLASTB_Never\n"));
    // A snapshot of the preferences file, used to check that start-up does not rewrite it.
    const QByteArray before = readBytes(preferencesFile());
    // A database from before stays the open file unless one is loaded.
    const QString earlier = QStringLiteral("/earlier/cheat.db");
    // Sentinel values. A run that loads nothing must leave g::f as earlier and numGames at 7.
    g::f = earlier;
    g::numGames = 7;
    const int beepsBefore = platform::beepCount();

    mainWindow* w = uitest::openMainWindow();

    QCOMPARE(w->message->text(), message);
    QVERIFY(!special || !special->wasOpened());
    QCOMPARE(platform::beepCount() - beepsBefore, beeps);
    QCOMPARE(readBytes(preferencesFile()), before);
    // A successful load makes the database the open file with exactly one game, and it enables
    // Save, the game list and Update.
    if (loaded) {
        QCOMPARE(g::f, database);
        QCOMPARE(g::array_id, QStringList{"ULUS-10041"});
        QVERIFY(gameListWindow::existing());
        QCOMPARE(gameListWindow::existing()->gameList->ListCount(), 1);
        QVERIFY(w->saveDBButton->isEnabled());
        QVERIFY(w->gameListButton->isEnabled());
        QVERIFY(w->updateButton->isEnabled());
        QCOMPARE(w->msg1->FillColor(), green);
    } else {
        QCOMPARE(g::f, earlier);
        QVERIFY(g::array_game.isEmpty());
        QVERIFY(!w->saveDBButton->isEnabled());
        QVERIFY(!w->gameListButton->isEnabled());
        QVERIFY(!w->updateButton->isEnabled());
    }
    // The other-name case sets numGames to -1 and leaves the game list empty and disabled.
    if (emptied) {
        QCOMPARE(g::numGames, -1);
        QVERIFY(gameListWindow::existing());
        QCOMPARE(gameListWindow::existing()->gameList->ListCount(), 0);
        QVERIFY(!gameListWindow::existing()->gameList->isEnabled());
    } else if (!loaded) {
        QCOMPARE(g::numGames, 7);
    }
}

void tst_startup::autoLoad_loadedDatabase_isTaggedAndCounted()
{
    QTemporaryDir dir;
    QVERIFY(autoLoadOneGame(dir));

    mainWindow* w = uitest::openMainWindow();

    QCOMPARE(g::array_game, QStringList{"Test Game [US]"});
    QCOMPARE(gameListWindow::existing()->gameList->Cell(0, 0), QStringLiteral("Test Game [US]"));
    // info_ng counts the games and info_usa counts the US ones. The single ULUS game gives 1 in
    // both.
    QCOMPARE(w->info_ng->text(), QStringLiteral("1"));
    QCOMPARE(w->info_usa->text(), QStringLiteral("1"));
    QCOMPARE(w->message->text(), ready);
}

void tst_startup::autoLoad_linesNotKept_reportedThenSaveDropsThem_data()
{
    QTest::addColumn<QByteArray>("before");  // lines ahead of the game
    QTest::addColumn<QByteArray>("inside");  // lines between its ID and its title
    QTest::addColumn<QString>("report");

    // Blank lines, including a line holding only a space, are not counted as dropped.
    QTest::newRow("nothing dropped, blank lines") << QByteArray("\n \n") << QByteArray() << ready;
    // A second _G line between the ID and the title counts as one dropped line, and the report
    // then uses the singular wording.
    QTest::newRow("one second title") << QByteArray() << QByteArray("_G Old Title\n")
                                      << ready + QStringLiteral(" 1 line that is not a cheat line will not be saved.");
    // Two comment lines plus one binary line make 3. The binary literal is given an explicit
    // length of 8 bytes: 0x01, 0xFF, a space, "tail" and a newline.
    QTest::newRow("comment header and a binary line")
        << QByteArray("# My cheats\n# 1 game\n") << QByteArray("\x01\xFF tail\n", 8)
        << ready + QStringLiteral(" 3 lines that are not cheat lines will not be saved.");
    // A count of 12345 appears in the report without digit grouping.
    QTest::newRow("a long comment header") << QByteArray("# x\n").repeated(12345) << QByteArray()
                                           << ready + QStringLiteral(" 12345 lines that are not cheat lines will not be saved.");
}

// The start-up says, as Open does, how many lines the next Save drops; the
// lamps stay as a new window has them.
void tst_startup::autoLoad_linesNotKept_reportedThenSaveDropsThem()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, inside);
    QFETCH(QString, report);
    QTemporaryDir dir;
    QVERIFY(autoLoadOneGame(dir));
    const QString database = dir.filePath(QStringLiteral("cheat.db"));
    const QByteArray id = "_S ULUS-10041\n";
    const QByteArray rest = "_G Test Game [US]\n_C1 Infinite Health\n_L 0x00000000 0x00000001\n\n";
    QVERIFY(writeBytes(database, before + id + inside + rest));

    mainWindow* w = uitest::openMainWindow();

    QCOMPARE(w->message->text(), report);
    uitest::compareCountInSight(report);
    // A failed comparison inside the helper does not leave this function, so the test stops here
    // on its own.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w->msg1->FillColor(), green);
    QCOMPARE(w->msg2->FillColor(), green);
    QCOMPARE(g::f, database);

    w->saveDBButton->trigger();
    QCOMPARE(w->message->text(), QStringLiteral("Save Success: File saved successfully!"));
    // The save writes back only the ID and the game's own lines, in LF. The dropped lines are
    // gone, and the title keeps a single [US] tag.
    QCOMPARE(readBytes(database), id + rest);
}

// A remembered cheat.db that holds no game is not loaded, so no Save can
// empty it.
void tst_startup::autoLoad_notADatabase_refusedAndKeptAsItIs()
{
    QTemporaryDir dir;
    QVERIFY(autoLoadOneGame(dir));
    const QString database = dir.filePath(QStringLiteral("cheat.db"));
    const QByteArray letter = "Dear diary,\nno games here.\n";
    QVERIFY(writeBytes(database, letter));
    const int beeps = platform::beepCount();

    mainWindow* w = uitest::openMainWindow();

    QCOMPARE(w->message->text(), notValid);
    QCOMPARE(w->msg1->FillColor(), red);
    QCOMPARE(platform::beepCount() - beeps, 1);
    // Nothing is made the open file, and both Save controls stay disabled, so the letter cannot be
    // overwritten.
    QVERIFY(g::f.isEmpty());
    QVERIFY(g::array_game.isEmpty());
    QVERIFY(!w->saveDBButton->isEnabled());
    QVERIFY(!w->menu_save()->isEnabled());
    QCOMPARE(readBytes(database), letter);
}

// The game list opens while the main window is still opening: it finds the
// main window all the same.
void tst_startup::autoLoad_gameListStandsBesideTheMainWindowAndFollowsIt()
{
    QTemporaryDir dir;
    QVERIFY(autoLoadOneGame(dir));

    mainWindow* w = uitest::openMainWindow();

    // The main window is found even though the game list was opened while it was still being
    // built.
    QCOMPARE(mainWindow::instance(), w);
    gameListWindow* games = gameListWindow::existing();
    QVERIFY(games);
    // Polls because positioning happens through events. right() + 1 is the first pixel past the
    // main window's frame, so the list sits flush against its right edge, top edges aligned.
    QTRY_COMPARE(games->pos(), QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top()));

    // Moves the window by an arbitrary offset. The list must follow to the same relative spot.
    w->move(w->pos() + QPoint(37, 23));
    QTRY_COMPARE(games->pos(), QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top()));
}

void tst_startup::mainWindowAnew_readsPreferencesAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, oneGame));
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Never"))));
    uitest::openMainWindow();
    QCOMPARE(g::array_id, QStringList{"ULUS-10041"});

    // Meanwhile the database changed and the file was written by another run.
    QVERIFY(writeBytes(path, olderCopy));
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Friday, 5 May 2023"))));
    // Puts up an error status first, so the green "Ready" after reopening proves the new window
    // set its own status.
    mainWindow::existing()->ReportStatus(StatusKind::error, QStringLiteral("before"));
    mainWindow* w = reopenMainWindow();
    QVERIFY(w);

    // All values come from the rewritten files, not from the first window's state.
    QCOMPARE(g::array_id, QStringList{"ULES-00001"});
    QCOMPARE(g::array_game, QStringList{"Older [EU]"});
    QCOMPARE(g::f, path);
    QCOMPARE(g::lastBackup, QStringLiteral("Friday, 5 May 2023"));
    QVERIFY(w->saveDBButton->isEnabled());
    QCOMPARE(w->message->text(), QStringLiteral("Zembrin is Ready."));
    QCOMPARE(w->msg1->FillColor(), green);
    QCOMPARE(w->msg2->FillColor(), green);
}

void tst_startup::mainWindowAnew_preferencesGone_createdWithDefaults_valuesKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, oneGame));
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Friday, 5 May 2023"))));
    uitest::openMainWindow();
    QVERIFY(QFile::remove(preferencesFile()));
    const int beeps = platform::beepCount();

    mainWindow* w = reopenMainWindow();
    QVERIFY(w);

    // The missing file is recreated with defaults.
    QCOMPARE(readBytes(preferencesFile()), QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n"));
    // The in-memory values read by the previous window are kept rather than replaced by the
    // defaults.
    QCOMPARE(g::DBloc, path);
    QCOMPARE(g::autoLoad, true);
    QCOMPARE(g::lastBackup, QStringLiteral("Friday, 5 May 2023"));
    // No remembered database: nothing is loaded and nothing reported.
    QVERIFY(!w->saveDBButton->isEnabled());
    QCOMPARE(w->message->text(), QStringLiteral("Zembrin is Ready."));
    QCOMPARE(platform::beepCount(), beeps);
}

ZEMBRIN_UI_TEST_MAIN(tst_startup)
#include "tst_startup.moc"
