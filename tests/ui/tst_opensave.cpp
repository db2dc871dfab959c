/*
 * Drives the main window's Open and Save through its toolbar actions and checks the visible
 * results. These are the message text, beeps and sounds, the loaded path g::f, the in-memory and
 * shown game lists, the info counts, and the bytes on disk. Before each test, init resets the UI
 * and empties one temporary folder, so every test places its own fixtures with place() and reads
 * files back with readBytes(). Test hooks in platform choose the dialog's file, the mounted
 * volumes and the option key. The testfiles guards are each held in a block around a single Save
 * or Open, so most failing cases can then save again and show the database stayed open.
 */
#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>

#include <optional>

namespace {

// The exact texts the message line shows. Tests compare whole strings, so any change to a report
// in the window must be mirrored here.
const QString kLoaded = QStringLiteral("Cheat.db loaded successfully!");
const QString kNotValid = QStringLiteral("Error: Not a valid cheat.db file!");
const QString kCannotRead = QStringLiteral("Error: Could not read cheat.db");
const QString kConnect = QStringLiteral("Error: Please connect a PSP with Zembrin installed!");
const QString kSaved = QStringLiteral("Save Success: File saved successfully!");
const QString kNotFound = QStringLiteral("Save Error: Could not find Cheat.DB, it may have been moved or deleted.");
const QString kCannotWrite = QStringLiteral("Save Error: Could not write Cheat.DB, the file was left as it was.");
const QString kMayBeDamaged = QStringLiteral(
    "Save Error: Could not write Cheat.DB, the file may be damaged. The database is still open in the editor.");

// The titles of opensave_games.db once tagged, in file order.
const QStringList kGamesTagged = {
    QStringLiteral("Racer [US]"),      QStringLiteral("Football [EU]"),
    QStringLiteral("Ninja [JP]"),      QStringLiteral("Beta Build [BT]"),
    QStringLiteral("Dragon [AS]"),     QStringLiteral("Game [KR] [??]"),
};

using testfiles::fixture;
using testfiles::place;
using testfiles::readBytes;
using uitest::message;
using uitest::rows;

using testfiles::PermissionBitsApply;

} // namespace

class TestOpenSave : public QObject {
    Q_OBJECT
private:
    // Set anew by init before each test. The helpers below use it and the children they find
    // without checking for null, so every object name passed must exist in the window.
    mainWindow* w = nullptr;
    // One temporary folder lives as long as the test object. init empties and recreates it, so no
    // test sees files another test left behind.
    QTemporaryDir dir;

    QAction* tool(const char* name) const { return w->findChild<QAction*>(QLatin1String(name)); }
    QString label(const char* name) const { return w->findChild<QLabel*>(QLatin1String(name))->text(); }
    // The game list belongs to the gameListWindow singleton, not to w, so it is looked up there.
    static ListBox* gameList() { return gameListWindow::instance()->findChild<ListBox*>(QStringLiteral("gameList")); }

    // Chooses path in the open-file dialog of the toolbar's Open.
    void openFromDialog(const QString& path)
    {
        // The queued path is what the dialog returns on the next trigger. An empty QString plays a
        // cancelled dialog in the cancel tests.
        platform::queueChosenFileForTest(path);
        tool("openDBButton")->trigger();
    }

    // Opens opensave_games.db from a fresh folder and checks it loaded.
    QString openGames()
    {
        // The fixture sits under "loaded/" so that tests can put another cheat.db at the folder
        // root or in a sibling folder without touching it.
        const QString path = place(dir.path(), QStringLiteral("loaded/cheat.db"), fixture(QStringLiteral("opensave_games.db")));
        openFromDialog(path);
        // Only a warning: the caller's own comparisons then report what went wrong.
        if (g::f != path || message() != kLoaded)
            qWarning("opensave_games.db did not load");
        return path;
    }

    // Saves while the file's folder takes no new file and, unless
    // fileWritable, the file may not be written either; the permissions come
    // back afterwards. False, having saved nothing, where permission bits do
    // not apply.
    bool saveInReadOnlyFolder(const QString& path, bool fileWritable)
    {
        const QString folder = QFileInfo(path).absolutePath();
        if (!fileWritable)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        // The owner may still list and enter the folder but not create a file in it, which rules
        // out a temporary file beside the database.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool applies = false;
        {
            // Save is triggered only inside this block, and only where the permission bits take
            // effect for this process. Otherwise the method returns false without saving.
            PermissionBitsApply permissions;
            applies = permissions.applies();
            if (applies)
                tool("saveDBButton")->trigger();
        }
        // Write permission comes back whether or not Save ran, so that init can remove and
        // recreate the folder for the next test.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return applies;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh window each time, so enabled actions, messages and the loaded path start from
        // nothing.
        uitest::resetAll();
        w = uitest::openMainWindow();
        QVERIFY(dir.isValid());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void open_fromDialog_loadsTagsCountsAndEnables()
    {
        const QString path = place(dir.path(), QStringLiteral("Documents/cheat.db"), fixture(QStringLiteral("opensave_games.db")));
        const int beeps = platform::beepCount();
        // Before any open, Save is disabled. The open itself must enable it.
        QVERIFY(!tool("saveDBButton")->isEnabled());

        openFromDialog(path);

        QCOMPARE(message(), kLoaded);
        // A successful open does not beep. Each refused open below adds exactly one beep.
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(g::f, path);
        QCOMPARE(g::array_game, kGamesTagged);
        QCOMPARE(rows(gameList()), kGamesTagged);
        QVERIFY(gameListWindow::instance()->isVisible());

        // Six games and eight cheats. One title falls in each of the four named regions and two
        // are unknown, and 1+1+1+1+2 gives the 6 games.
        QCOMPARE(label("info_ng"), QStringLiteral("6"));
        QCOMPARE(label("info_nc"), QStringLiteral("8"));
        QCOMPARE(label("info_usa"), QStringLiteral("1"));
        QCOMPARE(label("info_europe"), QStringLiteral("1"));
        QCOMPARE(label("info_japan"), QStringLiteral("1"));
        QCOMPARE(label("info_asia"), QStringLiteral("1"));
        QCOMPARE(label("info_unknown"), QStringLiteral("2"));

        for (const char* name : {"saveDBButton", "gameListButton", "updateButton", "openDBButton"})
            QVERIFY2(tool(name)->isEnabled(), name);
        gameListWindow* games = gameListWindow::instance();
        QVERIFY(games->findChild<ListBox*>(QStringLiteral("gameList"))->isEnabled());
        QVERIFY(games->findChild<BevelButton*>(QStringLiteral("addGame"))->isEnabled());
        // Remove and Edit stay disabled because no row is selected yet.
        QVERIFY(!games->findChild<BevelButton*>(QStringLiteral("removeGame"))->isEnabled());
        QVERIFY(!games->findChild<BevelButton*>(QStringLiteral("editGame"))->isEnabled());
        uitest::screenshot(w, QStringLiteral("opensave_loaded"));
        // The second tab is shown so that the next screenshot holds the info labels checked above.
        w->findChild<QTabWidget*>(QStringLiteral("zembrintabs"))->setCurrentIndex(1);
        uitest::screenshot(w, QStringLiteral("opensave_dbinfo"));
        uitest::screenshot(games, QStringLiteral("opensave_gamelist"));
    }

    void open_nameIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("name");
        // The file name is matched regardless of letter case. Both rows load opensave_other.db,
        // whose only game is shown tagged.
        QTest::newRow("CHEAT.DB") << "CHEAT.DB";
        QTest::newRow("Cheat.Db") << "Cheat.Db";
    }
    void open_nameIgnoresLetterCase()
    {
        QFETCH(QString, name);
        const QString path = place(dir.path(), name, fixture(QStringLiteral("opensave_other.db")));
        openFromDialog(path);
        QCOMPARE(message(), kLoaded);
        QCOMPARE(g::f, path);
        QCOMPARE(rows(gameList()), QStringList{QStringLiteral("Other Game [US]")});
    }

    void open_cancelledDialog_changesNothing()
    {
        const QString path = openGames();
        const QString before = message();
        const int beeps = platform::beepCount();

        // An empty chosen path means a cancelled dialog: no message, no beep, and the open
        // database stays loaded.
        openFromDialog(QString());

        QCOMPARE(message(), before);
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(g::f, path);
        QCOMPARE(rows(gameList()), kGamesTagged);
    }

    void open_cancelledDialog_withoutDatabase_enablesNothing()
    {
        const QString before = message();
        // With no database open, a cancel must not enable anything that needs one.
        openFromDialog(QString());
        QCOMPARE(message(), before);
        QVERIFY(g::f.isEmpty());
        QVERIFY(!tool("saveDBButton")->isEnabled());
        QVERIFY(!tool("gameListButton")->isEnabled());
        QVERIFY(!tool("updateButton")->isEnabled());
    }

    // A refused or unreadable choice leaves the database that was open
    // loaded, counted and savable.
    void open_refused_keepsPreviousDatabase_data()
    {
        QTest::addColumn<QString>("chosen");   // relative to the test folder
        QTest::addColumn<QString>("kind");     // what is at that place
        QTest::addColumn<QString>("report");
        // Any name other than cheat.db is refused as not valid. The third row shows that only the
        // last part of the path counts, not a folder named cheat.db.
        QTest::newRow("other name") << "cheats.txt" << "file" << kNotValid;
        QTest::newRow("name with more after it") << "cheat.db.bak" << "file" << kNotValid;
        QTest::newRow("name in a folder called cheat.db") << "cheat.db/list" << "file" << kNotValid;
        // For "none" nothing is placed, so the file is missing when it is read.
        QTest::newRow("vanished before the read") << "gone/cheat.db" << "none" << kCannotRead;
        QTest::newRow("a folder named cheat.db") << "folder/cheat.db" << "folder" << kCannotRead;
        QTest::newRow("no read permission") << "locked/cheat.db" << "unreadable" << kCannotRead;
        // A FIFO would hang the program, a device would fill its memory.
        QTest::newRow("a FIFO") << "fifo/cheat.db" << "fifo" << kCannotRead;
        QTest::newRow("a link to /dev/zero") << "zero/cheat.db" << "zero" << kCannotRead;
        QTest::newRow("a link to /dev/urandom") << "urandom/cheat.db" << "urandom" << kCannotRead;
    }
    void open_refused_keepsPreviousDatabase()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, kind);
        QFETCH(QString, report);

        const QString path = openGames();
        const QString target = QDir(dir.path()).filePath(chosen);
        // Only "file" and "unreadable" put real contents at the chosen place; "folder" makes a
        // directory there.
        if (kind == QLatin1String("file") || kind == QLatin1String("unreadable"))
            place(dir.path(), chosen, fixture(QStringLiteral("opensave_other.db")));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(target));
        // The special kinds (fifo, zero, urandom) become a NotRegularFile, whose wasOpened reports
        // whether the program opened it.
        std::optional<testfiles::NotRegularFile> special;
        if (kind != QLatin1String("file") && kind != QLatin1String("unreadable") && kind != QLatin1String("folder")
            && kind != QLatin1String("none"))
            special.emplace(target, kind);
        // Write-only for its owner: the file exists but cannot be read.
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
        const int beeps = platform::beepCount();

        {
            PermissionBitsApply permissions;
            // QSKIP returns from the test, which also ends the guard's block.
            if (kind == QLatin1String("unreadable") && !permissions.applies())
                QSKIP("permission bits cannot be made to apply to this process");
            openFromDialog(target);
        }

        QCOMPARE(message(), report);
        // Special files must be refused without being opened. Opening a FIFO for reading blocks
        // until something writes to it.
        QVERIFY(!special || !special->wasOpened());
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::f, path);
        QCOMPARE(g::array_game, kGamesTagged);
        QCOMPARE(rows(gameList()), kGamesTagged);
        QCOMPARE(label("info_ng"), QStringLiteral("6"));
        QVERIFY(tool("saveDBButton")->isEnabled());

        // Still the open database: Save writes it back to its own file.
        tool("saveDBButton")->trigger();
        QCOMPARE(message(), kSaved);
        // The bytes written are the tagged form of the first database, which shows the refused
        // choice never replaced g::f.
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
    }

    // Only a file that holds a game, or none at all, is opened: what Save
    // writes afterwards never empties a file that was not a database.
    void open_contents_decideWhatSaveWrites_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("titles");  // in memory and in the game list after the open
        QTest::addColumn<QByteArray>("saved");    // the opened file after Save

        // Two games with CRLF lines, used both as UTF-16 text and behind a UTF-8 byte-order mark.
        const QByteArray games = "_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Speed\r\n_L 0x00000000 0x00000001\r\n\r\n"
                                 "_S ULES-10002\r\n_G Football [EU]\r\n_C0 Goals\r\n_L 0x00000002 0x00000003\r\n\r\n";
        QByteArray text;
        // About 2000 lines of text with no tag line in them. Such a file must not be taken as an
        // empty database and emptied by a later save.
        for (int i = 0; i < 2000; ++i)
            text += "Line " + QByteArray::number(i) + " of a letter; no game in it.\n";
        const QString utf16Text = QString::fromLatin1(games);
        // UTF-16 little-endian: the FF FE mark, then two bytes per character, so the byte count is
        // utf16Text.size() * 2.
        const QByteArray utf16 = "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(utf16Text.utf16()),
                                                           utf16Text.size() * 2);
        const QByteArray byteOrderMark = "\xEF\xBB\xBF";

        // A refused row keeps the previous database. Save then writes that one, and the chosen
        // file stays byte for byte as placed.
        QTest::newRow("text without a game") << text << kNotValid << kGamesTagged << text;
        QTest::newRow("UTF-16") << utf16 << kNotValid << kGamesTagged << utf16;
        QTest::newRow("byte-order mark alone") << byteOrderMark << kNotValid << kGamesTagged << byteOrderMark;
        // An empty file counts as a database without games. It is opened, and saving it writes
        // nothing, so it stays empty.
        QTest::newRow("empty") << QByteArray() << kLoaded << QStringList() << QByteArray();
        // The titles already carry their tags, so Save writes them unchanged and the mark at the
        // start is kept.
        QTest::newRow("byte-order mark") << byteOrderMark + games << kLoaded
                                         << QStringList{QStringLiteral("Racer [US]"), QStringLiteral("Football [EU]")}
                                         << byteOrderMark + games;
    }
    void open_contents_decideWhatSaveWrites()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, report);
        QFETCH(QStringList, titles);
        QFETCH(QByteArray, saved);
        // Any report other than kLoaded means the open was refused.
        const bool refused = report != kLoaded;

        const QString previous = openGames();
        const QString chosen = place(dir.path(), QStringLiteral("chosen/cheat.db"), file);
        const int beeps = platform::beepCount();

        openFromDialog(chosen);

        QCOMPARE(message(), report);
        QCOMPARE(platform::beepCount(), beeps + (refused ? 1 : 0));
        QCOMPARE(g::f, refused ? previous : chosen);
        QCOMPARE(g::array_game, titles);
        QCOMPARE(rows(gameList()), titles);
        QCOMPARE(label("info_ng"), QString::number(titles.size()));

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(chosen), saved);
        // A refused open leaves the previous file as the one Save writes, so that file becomes the
        // tagged fixture. An accepted open leaves the previous file untouched.
        QCOMPARE(readBytes(previous), refused ? fixture(QStringLiteral("opensave_games_tagged.db"))
                                              : fixture(QStringLiteral("opensave_games.db")));
    }

    void open_optionKey_earlierVolumeWins()
    {
        // An empty volume comes first. It has no dh/cheat.db, so the search goes on to First,
        // which wins over Second.
        const QString empty = QDir(dir.path()).filePath(QStringLiteral("volumes/Empty"));
        QVERIFY(QDir().mkpath(empty));
        const QString first = place(dir.path(), QStringLiteral("volumes/First/dh/cheat.db"), fixture(QStringLiteral("opensave_other.db")));
        place(dir.path(), QStringLiteral("volumes/Second/dh/cheat.db"), fixture(QStringLiteral("opensave_games.db")));
        platform::setMountedVolumesForTest(QStringList{empty, QDir(dir.path()).filePath(QStringLiteral("volumes/First")),
                                                       QDir(dir.path()).filePath(QStringLiteral("volumes/Second"))});
        // With the option key down, Open skips the dialog and reads dh/cheat.db from the mounted
        // volumes in the order given.
        platform::setOptionKeyDownForTest(true);

        tool("openDBButton")->trigger();

        QCOMPARE(message(), kLoaded);
        QCOMPARE(g::f, first);
        QCOMPARE(rows(gameList()), QStringList{QStringLiteral("Other Game [US]")});
        QCOMPARE(label("info_ng"), QStringLiteral("1"));
    }

    // The card's database is read on the same terms as a chosen one.
    void open_optionKey_notARegularFile_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to /dev/zero") << "zero";
    }
    void open_optionKey_notARegularFile_refused()
    {
        QFETCH(QString, kind);
        const QString path = openGames();
        const QString card = QDir(dir.path()).filePath(QStringLiteral("volumes/Card"));
        // The card's dh/cheat.db is made a FIFO or a link to /dev/zero. Either must be refused
        // without being opened.
        const testfiles::NotRegularFile special(card + QStringLiteral("/dh/cheat.db"), kind);
        platform::setMountedVolumesForTest(QStringList{card});
        platform::setOptionKeyDownForTest(true);
        const int beeps = platform::beepCount();

        tool("openDBButton")->trigger();

        QCOMPARE(message(), kCannotRead);
        QVERIFY(!special.wasOpened());
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::f, path);
        QCOMPARE(rows(gameList()), kGamesTagged);
        // A refused open never saves: the open file still holds the untagged fixture.
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games.db")));
    }

    // Lines the reader does not keep are gone at the next Save: the open
    // says how many. Blank lines are not counted.
    void open_linesNotKept_counted_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("saved");  // the file after Save

        // Lines end in LF only. Each report with dropped lines ends with the count of non-blank
        // lines dropped.
        const QByteArray game = "_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L 0x00000000 0x00000001\n\n";
        const auto notKept = [](int n) {
            // A count of 1 gives the singular sentence. Any other count is put into the plural
            // one.
            return kLoaded + (n == 1 ? QStringLiteral(" 1 line that is not a cheat line will not be saved.")
                                     : QStringLiteral(" %1 lines that are not cheat lines will not be saved.").arg(n));
        };
        // The blank lines, one of them holding two spaces, are dropped but not counted, so the
        // message is plain kLoaded.
        QTest::newRow("clean, blank lines between") << game + "\n  \n" + game << kLoaded << game + game;
        QTest::newRow("comment header") << "# My cheats\n# 2 games\n\n" + game << notKept(2) << game;
        // A five-digit count, 12345, which the test below also checks where it is shown.
        QTest::newRow("a long comment header") << QByteArray("# x\n").repeated(12345) + game << notKept(12345) << game;
        // The _X line and the _Cx line are the two unknown tags counted. The rest of the game is
        // saved as in game.
        QTest::newRow("unknown tags") << QByteArray("_S ULUS-10001\n_G Racer [US]\n_X extra\n_C1 Speed\n_Cx odd\n"
                                                    "_L 0x00000000 0x00000001\n\n")
                                      << notKept(2) << game;
        // " _C0 Money" is not a cheat line because of its leading space. Its _L line stays with
        // Speed in the saved bytes.
        QTest::newRow("cheat line with a leading space")
            << QByteArray("_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L 0x00000000 0x00000001\n _C0 Money\n"
                          "_L 0x00000002 0x00000003\n\n")
            << notKept(1)
            << QByteArray("_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L 0x00000000 0x00000001\n"
                          "_L 0x00000002 0x00000003\n\n");
        // An explicit length of 12 keeps the bytes after the NUL. The \n splits them into two
        // non-blank lines, so notKept(2).
        QTest::newRow("binary tail") << game + QByteArray("\x00\x01\xFF\xFE\n\x7F\x80 tail", 12) << notKept(2) << game;
        // Only the first title line is dropped and counted. The later _G is the one kept.
        QTest::newRow("second title") << QByteArray("_S ULUS-10001\n_G Old Title\n_G Racer [US]\n_C1 Speed\n"
                                                    "_L 0x00000000 0x00000001\n\n")
                                      << notKept(1) << game;
        // Kept as read: an empty line is not the same as none.
        const QByteArray emptyLine = "_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L \n_C0 Header\n\n";
        // "_L " with nothing after it is kept as an empty code line, so nothing is counted and
        // Save writes the file back as read.
        QTest::newRow("a cheat's only code line empty") << emptyLine << kLoaded << emptyLine;
    }
    void open_linesNotKept_counted()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, report);
        QFETCH(QByteArray, saved);
        const QString path = place(dir.path(), QStringLiteral("cheat.db"), file);

        openFromDialog(path);

        QCOMPARE(message(), report);
        uitest::compareCountInSight(report);
        // A failed check above ends the test here, so no further checks stack up on it.
        if (QTest::currentTestFailed())
            return;
        // Both message ovals stay green: dropping lines is still a successful open, not an error.
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(g::f, path);
        tool("saveDBButton")->trigger();
        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(path), saved);
    }

    // The Cheat Editor shows a cheat's only code line, empty, as an empty
    // row, as it shows a cheat without lines.
    void open_onlyCodeLineEmpty_shownAsAnEmptyRow()
    {
        const QByteArray file = "_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L \n_C0 Header\n\n";
        openFromDialog(place(dir.path(), QStringLiteral("cheat.db"), file));
        uitest::clickRow(gameList(), 0);
        // The delegate's displayText gives what a row shows, so an empty QString means an empty
        // row.
        const auto* shown = qobject_cast<QStyledItemDelegate*>(w->codeList->itemDelegate());
        QVERIFY(shown);
        // Cheat 0 has the empty _L line and cheat 1 has no line at all. Both show one row without
        // text.
        for (const int cheat : {0, 1}) {
            uitest::clickRow(w->descriptionList, cheat);
            QCOMPARE(w->codeList->ListCount(), 1);
            QCOMPARE(shown->displayText(w->codeList->item(0)->data(Qt::DisplayRole), QLocale()), QString());
        }
    }

    void open_optionKey_noVolumeHasIt_reportsAndKeepsDatabase()
    {
        const QString path = openGames();
        // A cheat.db at a volume's root or in another folder is not the card's.
        place(dir.path(), QStringLiteral("volumes/A/cheat.db"), fixture(QStringLiteral("opensave_other.db")));
        // DH2 is not dh, so this volume has no card database either.
        place(dir.path(), QStringLiteral("volumes/B/DH2/cheat.db"), fixture(QStringLiteral("opensave_other.db")));
        platform::setMountedVolumesForTest(QStringList{QDir(dir.path()).filePath(QStringLiteral("volumes/A")),
                                                       QDir(dir.path()).filePath(QStringLiteral("volumes/B"))});
        platform::setOptionKeyDownForTest(true);
        const int beeps = platform::beepCount();

        tool("openDBButton")->trigger();

        // No volume has dh/cheat.db: the connect message shows with one beep, and the open
        // database stays.
        QCOMPARE(message(), kConnect);
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::f, path);
        QCOMPARE(rows(gameList()), kGamesTagged);
    }

    void save_rightAfterOpen_writesEveryTitleTagged()
    {
        const QString path = openGames();
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), kSaved);
        // A successful save plays one sound and does not beep.
        QCOMPARE(platform::soundPlayCount(), sounds + 1);
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
        // Nothing is left beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cheat.db")});

        // Saved again, the tags are derived again, never doubled.
        tool("saveDBButton")->trigger();
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
    }

    void save_retagsFromTheCurrentIds()
    {
        const QString path = openGames();
        QCOMPARE(g::array_id.size(), kGamesTagged.size());
        // Changing only the first id makes Save derive the first title's tag anew from it. "[US]"
        // becomes "[EU]" in memory, in the list and in the file.
        g::array_id[0] = QStringLiteral("ULES-10001");

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), kSaved);
        QCOMPARE(g::array_game.first(), QStringLiteral("Racer [EU]"));
        QCOMPARE(gameList()->Cell(0, 0), QStringLiteral("Racer [EU]"));
        QByteArray expected = fixture(QStringLiteral("opensave_games_tagged.db"));
        // Only the first game's id and title lines differ from the tagged fixture.
        expected.replace("_S ULUS-10001\n_G Racer [US]\n", "_S ULES-10001\n_G Racer [EU]\n");
        QCOMPARE(readBytes(path), expected);
    }

    void save_fileGone_reportsNotFoundAndWritesNothing_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("file deleted") << false;
        QTest::newRow("volume removed") << true;
    }
    void save_fileGone_reportsNotFoundAndWritesNothing()
    {
        QFETCH(bool, wholeFolder);
        const QString path = openGames();
        const QString folder = QFileInfo(path).absolutePath();
        // Removing the whole folder plays a removed volume. Removing the file alone plays a
        // deleted file.
        if (wholeFolder)
            QVERIFY(QDir(folder).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), kNotFound);
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        // Save must not create the file again, nor the folder in the removed-volume case.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QFileInfo::exists(folder), !wholeFolder);
    }

    // A save that cannot be finished leaves the file as it was and says so.
    void save_cannotWrite_leavesFileIntact_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("read-only folder and file") << "read-only";
        QTest::newRow("card full") << "full";
    }
    void save_cannotWrite_leavesFileIntact()
    {
        QFETCH(QString, obstacle);
        const QString path = openGames();
        const QString folder = QFileInfo(path).absolutePath();
        const QByteArray before = readBytes(path);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();

        if (obstacle == QLatin1String("read-only")) {
            if (!saveInReadOnlyFolder(path, false))
                QSKIP("permission bits cannot be made to apply to this process");
        } else {
            // The guard lives only for this one trigger, so the retry below runs without it.
            testfiles::DiskRefuses full;
            tool("saveDBButton")->trigger();
        }

        QCOMPARE(message(), kCannotWrite);
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        QCOMPARE(readBytes(path), before);
        // No temporary or backup file is left beside cheat.db after the failed save.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});

        // Once the card takes it again, the same database saves.
        tool("saveDBButton")->trigger();
        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
    }

    // The folder takes no temporary file, but the file itself may be
    // written: it is rewritten in place.
    void save_readOnlyFolder_writableFile_writtenInPlace()
    {
        const QString path = openGames();
        const QString folder = QFileInfo(path).absolutePath();
        // fileWritable true: the folder refuses a temporary file, but cheat.db may still be
        // written.
        if (!saveInReadOnlyFolder(path, true))
            QSKIP("permission bits cannot be made to apply to this process");

        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});
    }

    // The folder takes no new file, the file may be written: Save rewrites
    // it in place. A failure leaves it as it was, or says that it may not be.
    void save_inPlace_data()
    {
        QTest::addColumn<QByteArray>("file");   // the opened file
        QTest::addColumn<qint64>("limit");      // file size limit, 0 for none
        QTest::addColumn<QString>("fault");     // as testfiles::WriteFaults
        QTest::addColumn<QString>("report");
        // k bytes of the saved form lead the file and the old file follows from offset k; 0 leaves
        // the old file unchanged.
        QTest::addColumn<int>("newBytesKept");  // saved bytes that lead the old ones; -1: all of them

        const QByteArray games = fixture(QStringLiteral("opensave_games.db"));
        // Its comment lines are not kept: the saved file is shorter.
        const QByteArray commented = QByteArray("# a comment line of the card's own database\n").repeated(100) + games;
        const int tagged = int(fixture(QStringLiteral("opensave_games_tagged.db")).size());
        QTest::newRow("longer, room") << games << qint64(0) << "" << kSaved << -1;
        QTest::newRow("shorter, room") << commented << qint64(0) << "" << kSaved << -1;
        // The limit stands in for a full card.
        QTest::newRow("longer, card full") << games << qint64(games.size() + 1) << "" << kCannotWrite << 0;
        // A 64-byte limit stops the write early even though the new form is shorter than the old
        // one.
        QTest::newRow("shorter, write fails part way") << commented << qint64(64) << "" << kCannotWrite << 0;
        // "once": a single I/O error, after which the old bytes are written back, so the report
        // says the file was left as it was.
        QTest::newRow("I/O error, old bytes back") << commented << qint64(0) << "once" << kCannotWrite << 0;
        // "always": writing the old bytes back fails too. The first half of the saved form stays
        // over the old file, and the report says the file may be damaged.
        QTest::newRow("I/O error, and on the way back") << commented << qint64(0) << "always" << kMayBeDamaged
                                                        << tagged / 2;
    }
    void save_inPlace()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, limit);
        QFETCH(QString, fault);
        QFETCH(QString, report);
        QFETCH(int, newBytesKept);
        const QString path = place(dir.path(), QStringLiteral("card/cheat.db"), file);
        openFromDialog(path);
        QVERIFY(message().startsWith(kLoaded));
        const QByteArray saved = fixture(QStringLiteral("opensave_games_tagged.db"));
        const QString folder = QFileInfo(path).absolutePath();

        {
            // The folder refuses new files, which forces the in-place path. Where this cannot be
            // arranged, the row is skipped.
            testfiles::FolderTakesNoNewFile readOnly(folder);
            if (!readOnly.applies())
                QSKIP(testfiles::kNoInPlacePath);
            const testfiles::WriteFaults faults(fault, limit);
            tool("saveDBButton")->trigger();
        }

        QCOMPARE(message(), report);
        // With k = newBytesKept the file must be saved.left(k) + file.mid(k). For k = 0 that is
        // the opened file unchanged.
        QCOMPARE(readBytes(path), newBytesKept < 0 ? saved : saved.left(newBytesKept) + file.mid(newBytesKept));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});

        // The database is still open: once the card takes it, it saves.
        tool("saveDBButton")->trigger();
        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(path), saved);
    }

    // A full card has no room for a second copy of the database: a Save
    // that fits in the file's place is written there, one that fits neither
    // way is refused and the file stays whole.
    void save_cardFull_data()
    {
        QTest::addColumn<QByteArray>("file");   // the opened file
        QTest::addColumn<bool>("fileMayGrow");
        QTest::addColumn<QString>("report");

        const QByteArray games = fixture(QStringLiteral("opensave_games.db"));
        const QByteArray commented = QByteArray("# a comment line of the card's own database\n").repeated(100) + games;
        QTest::newRow("shorter") << commented << false << kSaved;
        QTest::newRow("longer, room for the growth") << games << true << kSaved;
        QTest::newRow("longer, no room either way") << games << false << kCannotWrite;
    }
    void save_cardFull()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, fileMayGrow);
        QFETCH(QString, report);
        const QString path = place(dir.path(), QStringLiteral("full/cheat.db"), file);
        openFromDialog(path);
        QVERIFY(message().startsWith(kLoaded));
        const QByteArray saved = fixture(QStringLiteral("opensave_games_tagged.db"));

        {
            // No second file fits beside the database. fileMayGrow decides whether the file itself
            // may grow in place.
            const testfiles::NoRoomBeside full(path, ENOSPC, fileMayGrow);
            tool("saveDBButton")->trigger();
        }

        QCOMPARE(message(), report);
        // Only a successful save changes the file; a refused one leaves the opened bytes.
        QCOMPARE(readBytes(path), report == kSaved ? saved : file);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});
    }

    // A real card of 4 MiB, filled to its last block, holding a 2.6 MB
    // database: a Save that makes the file shorter or keeps its length is
    // written; one that needs more room is refused and the file stays whole.
    void save_realFullCard_data()
    {
        QTest::addColumn<QByteArray>("file");   // the opened file
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("after");  // the file afterwards

        const QByteArray games = fixture(QStringLiteral("opensave_games.db"));
        const QByteArray tagged = fixture(QStringLiteral("opensave_games_tagged.db"));
        // How many tagged copies make about 2.6 MB, the integer division dropping the remainder.
        const int copies = 2600000 / int(tagged.size());
        // Comment lines are not kept: the saved file is 2.0 MB.
        const QByteArray comments = QByteArray("# a comment line of the card's own database\n").repeated(600000 / 45);
        // About 2.0 MB of games that are already tagged. The comment lines in front are dropped by
        // Save, so the saved file is shorter than the opened one.
        const QByteArray shorter = tagged.repeated(2000000 / int(tagged.size()));
        QTest::newRow("2.0 MB over 2.6 MB") << comments + shorter << kSaved << shorter;
        // Tagged already: the same bytes again.
        QTest::newRow("2.6 MB over 2.6 MB") << tagged.repeated(copies) << kSaved << tagged.repeated(copies);
        // The region tags make it longer than the card has room for.
        QTest::newRow("longer") << games.repeated(copies) << kCannotWrite << games.repeated(copies);
    }
    void save_realFullCard()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, report);
        QFETCH(QByteArray, after);
        // A real small file system. Without one, the test is skipped with the reason the guard
        // gives.
        testfiles::SmallCard card;
        if (!card.mounted())
            QSKIP(qPrintable(card.why()));
        const QString path = place(card.path(), QStringLiteral("dh/cheat.db"), file);
        openFromDialog(path);
        QVERIFY(message().startsWith(kLoaded));
        // The card is filled only after the file is placed and opened, so only the save meets a
        // full card.
        QVERIFY(card.fill(QStringLiteral("games.iso")));

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), report);
        QVERIFY(readBytes(path) == after);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});
    }

    // Success is said only once the bytes are on the card: a sync that
    // fails, on either path, is an error, and only where the old file is
    // surely back is it said to be as it was.
    void save_syncFails_data()
    {
        QTest::addColumn<bool>("inPlace");   // else through a temporary file and a rename
        QTest::addColumn<QString>("sync");   // as testfiles::SyncFails
        QTest::addColumn<int>("error");      // the failing sync's
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("saved");     // the file holds the saved bytes, else the old ones

        // Through a temporary file: a failed sync before the rename leaves the old file in place.
        QTest::newRow("every sync fails") << false << "all" << EIO << kCannotWrite << false;
        QTest::newRow("the file's sync fails") << false << "files" << EIO << kCannotWrite << false;
        // After the rename the new bytes are in place, but the folder's sync failed. The file
        // holds the saved bytes yet may not be on the card.
        QTest::newRow("the folder's sync fails after the rename") << false << "folders" << EIO << kMayBeDamaged << true;
        // A file system that syncs no folders: the file's sync is all there is.
        QTest::newRow("the file system syncs no folders") << false << "folders" << EINVAL << kSaved << true;
        // "firstFile": only the first file sync fails. The old bytes are written back and their
        // sync succeeds.
        QTest::newRow("in place, the sync fails, old bytes back") << true << "firstFile" << EIO << kCannotWrite << false;
        QTest::newRow("in place, every sync fails") << true << "all" << EIO << kMayBeDamaged << false;
    }
    void save_syncFails()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, sync);
        QFETCH(int, error);
        QFETCH(QString, report);
        QFETCH(bool, saved);
        const QString path = openGames();
        const QString folder = QFileInfo(path).absolutePath();
        const QByteArray before = readBytes(path);
        const QByteArray tagged = fixture(QStringLiteral("opensave_games_tagged.db"));
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();

        {
            // Forces the in-place path or the temporary-file path. Where this cannot be arranged,
            // the row is skipped.
            const testfiles::WritePath writePath(folder, inPlace);
            if (!writePath.applies())
                QSKIP(testfiles::kNoInPlacePath);
            const testfiles::SyncFails fails(sync, error);
            tool("saveDBButton")->trigger();
        }

        QCOMPARE(message(), report);
        // The one success row ends here, after its sound and its bytes.
        if (report == kSaved) {
            QCOMPARE(platform::soundPlayCount(), sounds + 1);
            QCOMPARE(readBytes(path), tagged);
            return;
        }
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        QCOMPARE(readBytes(path), saved ? tagged : before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheat.db")});

        // The database is still open: once the card syncs, it saves.
        tool("saveDBButton")->trigger();
        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(path), tagged);
    }

    // A file size limit never ends the program: the Save fails as on a
    // full card.
    void save_fileSizeLimit_programLivesOn()
    {
        const QString path = openGames();
        const QByteArray before = readBytes(path);
        {
            // A 16-byte file size limit, far below the database's size. Passing means the program
            // outlived the limit and reported it like a full card.
            testfiles::DiskRefuses limit(16, testfiles::DiskRefuses::Signal::asTheProgramLeavesIt);
            tool("saveDBButton")->trigger();
        }
        QCOMPARE(message(), kCannotWrite);
        QCOMPARE(readBytes(path), before);
    }

    void save_afterAnotherOpen_writesTheFileLoadedLast()
    {
        const QString first = openGames();
        const QString second = place(dir.path(), QStringLiteral("second/cheat.db"), fixture(QStringLiteral("opensave_other.db")));
        // The second open replaces g::f, so Save writes only this file.
        openFromDialog(second);
        QCOMPARE(g::f, second);

        tool("saveDBButton")->trigger();

        QCOMPARE(message(), kSaved);
        QCOMPARE(readBytes(first), fixture(QStringLiteral("opensave_games.db")));
        QByteArray expected = fixture(QStringLiteral("opensave_other.db"));
        // Only the title gains its tag; the first file stays as placed, untagged.
        expected.replace("_G Other Game\n", "_G Other Game [US]\n");
        QCOMPARE(readBytes(second), expected);
    }

    void LoadDatabase_unreadable_returnsFalseAndChangesNothing()
    {
        const QString path = openGames();
        const QString before = message();
        // LoadDatabase called directly, without the toolbar action: a missing file returns false
        // and changes neither the database nor the message.
        QVERIFY(!w->LoadDatabase(QDir(dir.path()).filePath(QStringLiteral("missing/cheat.db"))));
        QCOMPARE(g::f, path);
        QCOMPARE(g::array_game, kGamesTagged);
        QCOMPARE(message(), before);
    }

    void LoadDatabase_readable_setsFileAndReportsNothing()
    {
        const QString path = place(dir.path(), QStringLiteral("cheat.db"), fixture(QStringLiteral("opensave_games.db")));
        const QString before = message();
        // A direct load sets g::f and enables Save, but shows no message and adds no tags.
        QVERIFY(w->LoadDatabase(path));
        QCOMPARE(g::f, path);
        QCOMPARE(message(), before);
        // Loaded as read: the tags come with GetInfo and AddRegionCodes later.
        QCOMPARE(gameList()->Cell(0, 0), QStringLiteral("Racer"));
        QVERIFY(tool("saveDBButton")->isEnabled());
        // The menu's Save is enabled as well as the toolbar's.
        QVERIFY(w->menu_save()->isEnabled());
    }
};

// The moc file included after the macro supplies the meta code for the Q_OBJECT class, because the
// class is declared in this source file.
ZEMBRIN_UI_TEST_MAIN(TestOpenSave)
#include "tst_opensave.moc"
