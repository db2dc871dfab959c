/*
 * Tests the shared menu bar: its menus and items with names, texts and shortcuts; which items are
 * enabled with and without an open database; Open and Save through the chosen-file seam; Quit
 * ending the event loop with 0; and the Edit items acting on a focused line edit. Each slot resets
 * everything, opens a new main window and deletes any cheat.db left in the shared temporary
 * folder, so each test places its own copy from a fixture. Items are found by object name through
 * mainMenuBar::instance(), which stays the same bar across main windows.
 */
#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/machine.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using testfiles::fixture;
using testfiles::readBytes;
using uitest::message;

// The callers use the result without a null check, so every name passed must exist in the bar.
QAction* item(const char* name)
{
    return mainMenuBar::instance()->item(QLatin1String(name));
}

// The items whose enabled state depends on an open database.
const QList<const char*> kNeedDatabase = {"menu_save", "menu_gamelist", "menu_update"};
// These are expected to stay enabled whether or not a database is open.
const QList<const char*> kAlwaysOn = {"menu_open", "menu_preferences", "menu_quit", "menu_pspprefs"};

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
private:
    // Replaced in every init by a newly opened main window.
    mainWindow* w = nullptr;
    // Lives as long as the test object, so its files carry over between slots; init removes
    // cheat.db for that reason.
    QTemporaryDir dir;

    // Copies the plain games fixture into the folder as cheat.db and returns its full path.
    QString placeGames()
    {
        return testfiles::place(dir.path(), QStringLiteral("cheat.db"), fixture(QStringLiteral("opensave_games.db")));
    }

    // Sends the keys to the main window as presses, so they go through shortcut handling rather
    // than a direct trigger().
    void press(const char* keys) { QTest::keySequence(w, QKeySequence(QLatin1String(keys))); }

private Q_SLOTS:
    void init()
    {
        uitest::resetAll();
        w = uitest::openMainWindow();
        QVERIFY(dir.isValid());
        QFile::remove(QDir(dir.path()).filePath(QStringLiteral("cheat.db")));
    }

    // The bar's top-level actions are its menus, compared here by object name and text in bar
    // order.
    void menus_inMenuBarOrder()
    {
        QStringList names;
        QStringList texts;
        for (QAction* menu : mainMenuBar::instance()->actions()) {
            names << menu->objectName();
            texts << menu->text();
        }
        QCOMPARE(names, (QStringList{"FileMenu", "EditMenu", "gameMenu"}));
        QCOMPARE(texts, (QStringList{"&File", "&Edit", "Game"}));
    }

    // Rows are named after each item's object name; separators have names too and are marked by
    // the text "-".
    void items_builtAsListed_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");      // "-" for a separator
        QTest::addColumn<QString>("shortcut");  // Cmd is Ctrl here
        auto row = [](const char* menu, int position, const char* name, const char* text, const char* shortcut) {
            QTest::newRow(name) << QString::fromLatin1(menu) << position << QString::fromLatin1(name)
                                << QString::fromLatin1(text) << QString::fromLatin1(shortcut);
        };
        row("FileMenu", 0, "menu_open", "Open", "Ctrl+O");
        row("FileMenu", 1, "menu_save", "Save", "Ctrl+S");
        row("FileMenu", 2, "menu_preferences", "Preferences", "");
        row("FileMenu", 3, "UntitledSeparator", "-", "");
        row("FileMenu", 4, "menu_quit", "Quit", "Ctrl+Q");
        row("EditMenu", 0, "EditUndo", "&Undo", "Ctrl+Z");
        row("EditMenu", 1, "UntitledMenu1", "-", "");
        row("EditMenu", 2, "EditCut", "Cu&t", "Ctrl+X");
        row("EditMenu", 3, "EditCopy", "&Copy", "Ctrl+C");
        row("EditMenu", 4, "EditPaste", "&Paste", "Ctrl+V");
        row("EditMenu", 5, "EditClear", "Clear", "");
        row("EditMenu", 6, "UntitledMenu0", "-", "");
        row("EditMenu", 7, "EditSelectAll", "Select &All", "Ctrl+A");
        row("gameMenu", 0, "menu_gamelist", "Game List", "Ctrl+L");
        row("gameMenu", 1, "menu_pspprefs", "PSP Zembrin Prefs", "");
        row("gameMenu", 2, "menu_update", "Update cheat.db", "Ctrl+U");
    }
    void items_builtAsListed()
    {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);

        // item() finds menus as well as items by object name.
        QAction* menuAction = mainMenuBar::instance()->item(menu);
        QVERIFY(menuAction && menuAction->menu());
        const QList<QAction*> items = menuAction->menu()->actions();
        QVERIFY(position < items.size());
        QAction* action = items.at(position);
        QCOMPARE(action->objectName(), name);
        // The same action must be reached by name as by position.
        QCOMPARE(mainMenuBar::instance()->item(name), action);
        if (text == QLatin1String("-")) {
            QVERIFY(action->isSeparator());
        } else {
            QVERIFY(!action->isSeparator());
            QCOMPARE(action->text(), text);
        }
        // An empty shortcut string gives an empty key sequence, so items without a shortcut must
        // have none.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    }

    // The bar is one shared instance that the main window shows, and it must survive that window's
    // deletion.
    void menuBar_oneInstanceSharedWithTheWindow()
    {
        mainMenuBar* bar = mainMenuBar::instance();
        QCOMPARE(mainMenuBar::instance(), bar);
        QCOMPARE(w->menuBar(), bar);
        QCOMPARE(w->menu_save(), bar->item(QStringLiteral("menu_save")));
        QCOMPARE(w->menu_quit()->menuRole(), QAction::QuitRole);

        // A main window made anew shows the same bar, not a second one.
        w->close();
        // Deleted after close so that a new main window is really built below.
        delete w;
        QVERIFY(!mainWindow::existing());
        w = uitest::openMainWindow();
        QCOMPARE(w->menuBar(), bar);
        // A single QMenuBar child shows the new window did not make a second bar.
        QCOMPARE(w->findChildren<QMenuBar*>().size(), 1);
    }

    // Checked twice: once as things stand and once while each menu is open, since opening a menu
    // recomputes the enabled state.
    void enabling_withoutDatabase()
    {
        auto check = [] {
            for (const char* name : kNeedDatabase)
                QVERIFY2(!item(name)->isEnabled(), name);
            for (const char* name : kAlwaysOn)
                QVERIFY2(item(name)->isEnabled(), name);
        };
        check();
        // Opening a menu runs the rule again, to the same result.
        for (const char* menu : {"FileMenu", "gameMenu"}) {
            QMenu* m = item(menu)->menu();
            m->popup(QPoint(0, 0));
            QVERIFY(m->isVisible());
            check();
            m->hide();
        }
    }

    void shortcuts_withoutDatabase_doNothing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ctrl+S") << "Ctrl+S" << "menu_save";
        QTest::newRow("Ctrl+L") << "Ctrl+L" << "menu_gamelist";
        QTest::newRow("Ctrl+U") << "Ctrl+U" << "menu_update";
    }
    // A disabled item's shortcut must not fire, show a message or beep.
    void shortcuts_withoutDatabase_doNothing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, name);
        QSignalSpy triggered(mainMenuBar::instance()->item(name), &QAction::triggered);
        const QString before = message();
        const int beeps = platform::beepCount();

        press(qPrintable(keys));

        QCOMPARE(triggered.count(), 0);
        QCOMPARE(message(), before);
        QCOMPARE(platform::beepCount(), beeps);
    }

    // Run from the shortcut or from the menu, Open loads and Save tags the
    // titles and writes them.
    void openThenSave_loadsAndSavesTagged_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("shortcuts") << true;
        QTest::newRow("menu items") << false;
    }
    // Both rows answer the file dialog from the queue and run Open and then Save, either by keys
    // or by triggering the items.
    void openThenSave_loadsAndSavesTagged()
    {
        QFETCH(bool, byKeys);
        const QString path = placeGames();
        platform::queueChosenFileForTest(path);

        byKeys ? press("Ctrl+O") : item("menu_open")->trigger();
        QCOMPARE(message(), QStringLiteral("Cheat.db loaded successfully!"));
        QCOMPARE(g::f, path);
        // Enabled at once, not only when a menu opens, so the shortcuts work.
        for (const char* name : kNeedDatabase)
            QVERIFY2(item(name)->isEnabled(), name);

        byKeys ? press("Ctrl+S") : item("menu_save")->trigger();
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
        // The saved file must match the tagged fixture byte for byte.
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games_tagged.db")));
    }

    // After a good open, a refused file and a cancelled choice must not turn the database items
    // back off, either at once or when the File menu opens.
    void enabling_staysOnAfterARefusedOrCancelledOpen()
    {
        const QString path = placeGames();
        platform::queueChosenFileForTest(path);
        item("menu_open")->trigger();
        QCOMPARE(g::f, path);

        platform::queueChosenFileForTest(QDir(dir.path()).filePath(QStringLiteral("notes.txt")));
        item("menu_open")->trigger();
        QCOMPARE(message(), QStringLiteral("Error: Not a valid cheat.db file!"));
        platform::queueChosenFileForTest(QString());
        item("menu_open")->trigger();

        for (const char* name : kNeedDatabase)
            QVERIFY2(item(name)->isEnabled(), name);
        QMenu* file = item("FileMenu")->menu();
        file->popup(QPoint(0, 0));
        QVERIFY(item("menu_save")->isEnabled());
        file->hide();
    }

    // Both handlers return false, for a cancelled open and for a successful open and save alike.
    void menuHandlers_returnFalse()
    {
        platform::queueChosenFileForTest(QString());
        QCOMPARE(w->_menu_open_Action(), false);
        const QString path = placeGames();
        platform::queueChosenFileForTest(path);
        QCOMPARE(w->_menu_open_Action(), false);
        QCOMPARE(w->_menu_save_Action(), false);
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
    }

    // Quit ends the event loop with 0, without asking, also with unsaved
    // edits. The fallback exit, queued behind it, only runs if Quit did not.
    void quit_endsTheProgramWithZero_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu item") << "menu";
        QTest::newRow("shortcut") << "keys";
        QTest::newRow("handler") << "handler";
    }
    // A loaded database with an unsaved game must not stop Quit; exec must return 0 from Quit, not
    // the 99 of the fallback.
    void quit_endsTheProgramWithZero()
    {
        QFETCH(QString, how);
        const QString path = placeGames();
        QVERIFY(w->LoadDatabase(path));
        // A game added but never saved.
        g::array_game << QStringLiteral("Unsaved");
        // One entry goes into each list, so the new game has a value in every one.
        g::array_id << QStringLiteral("ULUS-00001");
        g::array_description << QString();
        g::array_code << QString();
        g::array_enabled << QString();

        bool handlerResult = true;
        bool questionAsked = false;
        QTimer::singleShot(0, w, [&] {
            if (how == QLatin1String("menu"))
                item("menu_quit")->trigger();
            else if (how == QLatin1String("keys"))
                press("Ctrl+Q");
            else
                handlerResult = w->_menu_quit_Action();
            // Read just after Quit ran, when any question shown would be the active modal widget.
            questionAsked = QApplication::activeModalWidget() != nullptr;
        });
        // Two hops, so that it comes after the pass in which Quit ran; the
        // guard drops it once the loop has ended.
        QObject guard;
        QTimer::singleShot(0, &guard, [&guard] {
            QTimer::singleShot(0, &guard, [] { QApplication::exit(99); });
        });
        // Set up before exec so the single aboutToQuit signal is caught.
        QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);

        QCOMPARE(QApplication::exec(), 0);

        QCOMPARE(aboutToQuit.count(), 1);
        QVERIFY(!questionAsked);
        if (how == QLatin1String("handler"))
            QCOMPARE(handlerResult, false);
        // The file still matches the untouched fixture, so Quit wrote nothing.
        QCOMPARE(readBytes(path), fixture(QStringLiteral("opensave_games.db")));
    }

    // With a line edit focused, every Edit item is enabled and works on that field; once focus
    // leaves, every one is disabled at once.
    void editItems_serveTheFocusedTextField()
    {
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("zembrintabs"));
        // The field sits on the third tab, which must be current before it can take focus.
        tabs->setCurrentIndex(2);
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("submit_veriField"));
        field->setFocus();
        QVERIFY(field->hasFocus());
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            QVERIFY2(item(name)->isEnabled(), name);

        QTest::keyClicks(field, QStringLiteral("AB12"));
        item("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("AB12"));
        item("EditCut")->trigger();
        QCOMPARE(field->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("AB12"));
        item("EditPaste")->trigger();
        // Pasting twice gives "AB12AB12"; the Undo below takes back only the last paste.
        item("EditPaste")->trigger();
        QCOMPARE(field->text(), QStringLiteral("AB12AB12"));
        item("EditUndo")->trigger();
        QCOMPARE(field->text(), QStringLiteral("AB12"));

        // Clear takes the selection only.
        field->setSelection(0, 2);
        item("EditClear")->trigger();
        QCOMPARE(field->text(), QStringLiteral("12"));
        field->deselect();
        field->setCursorPosition(0);
        // With no selection, Clear removes nothing, unlike a Delete key press at the cursor.
        item("EditClear")->trigger();
        QCOMPARE(field->text(), QStringLiteral("12"));

        field->setSelection(0, 1);
        item("EditCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1"));
        // Copy leaves the field's text as it was.
        QCOMPARE(field->text(), QStringLiteral("12"));

        // Away from the field the Edit items turn off at once.
        tabs->setFocus();
        QVERIFY(!field->hasFocus());
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            QVERIFY2(!item(name)->isEnabled(), name);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
