/*
 * Checks the game list window and how it drives the Cheat Editor: choosing, clearing, adding,
 * renaming and removing games, titles the file's encoding cannot hold, the Sort item following
 * list focus, and hiding, showing and re-creating the game list window. Tests share state through
 * module g and the editortest helpers, so init resets everything first; each then loads games,
 * acts with clicks, buttons or typing, and compares module g's parallel arrays, list rows, labels,
 * enabled controls, status message, lamp colours and beep count.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "platform/ui/oval.h"

using namespace edtest;

namespace {

// The Cheat Editor's controls, checked as a group to see which of them are enabled.
const QList<const char*> kCheatEditorControls = {
    "gameID", "descriptionList", "codeList", "codeEnabled", "addCode", "removeCode",
    "editCode", "addDescription", "removeDescription", "editDescription", "editGameID",
};

QStringList enabledCheatEditorControls() { return enabledControls(kCheatEditorControls); }

// The state after a game is deselected or removed: no game chosen (-1), all three Cheat Editor
// lists empty, no title shown, and nothing enabled in the pane nor the game list's remove and edit
// buttons. A failing QCOMPARE here returns from this helper only, not from the calling test.
void verifyCheatEditorEmpty()
{
    QCOMPARE(g::gameSelected, -1);
    QCOMPARE(list("descriptionList")->ListCount(), 0);
    QCOMPARE(list("codeList")->ListCount(), 0);
    QCOMPARE(list("gameID")->ListCount(), 0);
    QCOMPARE(find<QLabel>("currentGame")->text(), QString());
    QCOMPARE(enabledCheatEditorControls(), QStringList());
    QCOMPARE(enabledControls({"removeGame", "editGame"}), QStringList());
}

} // namespace

class TestEditorGameList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets module g and the windows before every test and data row, since all tests share them.
    void init() { uitest::resetAll(); }

    // Choosing a game fills the ID and cheat-name lists and the title label, copies the names into
    // g::tempDesc and leaves no cheat chosen, so the controls that act on a chosen cheat stay
    // disabled; the status message is left alone.
    void chooseGame_showsItsIdTitleAndCheats()
    {
        load(twoGames());
        const QString before = message();

        clickRow(list("gameList"), 0);

        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULUS-10001"});
        QCOMPARE(find<QLabel>("currentGame")->text(), QStringLiteral("Alpha [US]"));
        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"One", "Two", "Three"}));
        QCOMPARE(g::tempDesc, (QStringList{"One", "Two", "Three"}));
        QCOMPARE(list("descriptionList")->ListIndex(), -1);
        QCOMPARE(enabledCheatEditorControls(),
                 (QStringList{"gameID", "descriptionList", "addDescription", "editGameID"}));
        QCOMPARE(enabledControls({"gameList", "addGame", "removeGame", "editGame"}),
                 (QStringList{"gameList", "addGame", "removeGame", "editGame"}));
        QCOMPARE(message(), before);

        clickRow(list("gameList"), 1);
        QCOMPARE(g::gameSelected, 1);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULES-20002"});
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{"Solo"});
        QCOMPARE(find<QLabel>("currentGame")->text(), QStringLiteral("Beta [EU]"));
    }

    // Clicking the already chosen game again must not reload its cheats: the chosen cheat, its
    // code line and the remove button stay as they were.
    void chooseGame_again_keepsTheCheatSelection()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);
        QCOMPARE(g::codeSelected, 1);

        clickRow(list("gameList"), 0);

        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(list("descriptionList")->ListIndex(), 1);
        QCOMPARE(g::codeSelected, 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{"0x00000003 0x00000033"});
        QVERIFY(find<QWidget>("removeDescription")->isEnabled());
    }

    // A game whose description, code and enabled fields are all empty still shows one blank
    // cheat-name row rather than none.
    void chooseGame_withoutCheatLines_showsOneEmptyName()
    {
        load({{QStringLiteral("Empty [??]"), QStringLiteral("SLXX-00000"), QString(), QString(), QString()}});
        clickRow(list("gameList"), 0);
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{QString()});
    }

    // A click under the last row deselects the game (index -1) and clears the Cheat Editor without
    // changing the message.
    void clickBelowLastRow_clearsTheCheatEditor()
    {
        load(twoGames());
        clickRow(list("gameList"), 1);
        clickRow(list("descriptionList"), 0);
        const QString before = message();

        clickBelowRows(list("gameList"));

        QCOMPARE(list("gameList")->ListIndex(), -1);
        verifyCheatEditorEmpty();
        QCOMPARE(message(), before);
    }

    void addGame_thenTypeTitle_storedWithTagAndDefaults()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);

        click(button("addGame"));

        QCOMPARE(message(), QStringLiteral("Game added... Edit name please."));
        QCOMPARE(list("gameList")->ListCount(), 3);
        QCOMPARE(list("gameList")->ListIndex(), 2);
        // g::numGames is one less than the number of games: three rows give 2 here, and the
        // removals below give 1 for two games and 0 for one.
        QCOMPARE(g::numGames, 2);
        QCOMPARE(g::gameSelected, 2);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"SLXX-00000"});
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{"New Code"});
        // The title label stays empty until the typed title is accepted, and then shows it without
        // the tag.
        QCOMPARE(find<QLabel>("currentGame")->text(), QString());
        QVERIFY(list("gameList")->ActiveCell());
        uitest::screenshot(list("gameList"), QStringLiteral("editor_addGame"));

        type(list("gameList"), QStringLiteral("Puzzle Quest"));
        uitest::screenshot(list("descriptionList"), QStringLiteral("editor_addGame_main"));

        QCOMPARE(g::array_game.at(2), QStringLiteral("Puzzle Quest [??]"));
        QCOMPARE(list("gameList")->Cell(2, 0), QStringLiteral("Puzzle Quest [??]"));
        QCOMPARE(find<QLabel>("currentGame")->text(), QStringLiteral("Puzzle Quest"));
        QCOMPARE(message(), QStringLiteral("Game name edit complete."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(find<QLabel>("info_ng")->text(), QStringLiteral("3"));
        // Five cheats: the four that twoGames holds (One, Two, Three and Solo) plus the new game's
        // New Code.
        QCOMPARE(find<QLabel>("info_nc")->text(), QStringLiteral("5"));
        QCOMPARE(g::array_id.at(2), QStringLiteral("SLXX-00000"));
        QCOMPARE(g::array_description.at(2), QStringLiteral("New Code"));
        QCOMPARE(g::array_code.at(2), QStringLiteral("0x00000000 0x00000000"));
        QCOMPARE(g::array_enabled.at(2), QStringLiteral("0"));
        // The games before it are untouched.
        QCOMPARE(g::array_game.mid(0, 2), (QStringList{"Alpha [US]", "Beta [EU]"}));
        // One code entry per game, so the add left no stray row.
        QCOMPARE(g::array_code.size(), 3);
    }

    void addGame_newCheatShowsItsDefaults()
    {
        load(twoGames());
        click(button("addGame"));
        type(list("gameList"), QStringLiteral("Fresh"));

        clickRow(list("descriptionList"), 0);

        QCOMPARE(editor::rows(list("codeList")), QStringList{"0x00000000 0x00000000"});
        QVERIFY(!find<QCheckBox>("codeEnabled")->isChecked());
    }

    // Edit opens the chosen game's cell with its full tagged title selected; the typed name keeps
    // the old [EU] tag.
    void editGame_renamesTheSelectedGame()
    {
        load(twoGames());
        clickRow(list("gameList"), 1);

        click(button("editGame"));

        QCOMPARE(message(), QStringLiteral("Please edit the Game Name."));
        QLineEdit* cell = list("gameList")->ActiveCell();
        QVERIFY(cell);
        QCOMPARE(cell->selectedText(), QStringLiteral("Beta [EU]"));

        type(list("gameList"), QStringLiteral("Gamma"));

        QCOMPARE(g::array_game, (QStringList{"Alpha [US]", "Gamma [EU]"}));
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Alpha [US]", "Gamma [EU]"}));
        QCOMPARE(find<QLabel>("currentGame")->text(), QStringLiteral("Gamma"));
        QCOMPARE(message(), QStringLiteral("Game name edit complete."));
    }

    // Backspace on the fully selected title clears it; the empty name is stored with the tag
    // alone, so the title becomes " [US]" with a leading space.
    void editGame_emptyTitle_accepted()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        click(button("editGame"));
        QTest::keyClick(list("gameList")->ActiveCell(), Qt::Key_Backspace);
        QTest::keyClick(list("gameList")->ActiveCell(), Qt::Key_Return);

        QCOMPARE(g::array_game.at(0), QStringLiteral(" [US]"));
        QCOMPARE(message(), QStringLiteral("Game name edit complete."));
    }

    // A title is written in the file's encoding: a character it has no
    // byte for is refused, never saved as "?".
    void title_charactersCheatDbCannotStore_refused_data()
    {
        QTest::addColumn<bool>("newGame");  // typed after "+", else after "Edit"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Each row says whether the title is typed for a new game or an edited one, and whether
        // the file's encoding can hold it: é passes, while Japanese, Cyrillic and emoji do not.
        QTest::newRow("Japanese") << false << QStringLiteral(u"ドラゴンクエスト") << false;
        QTest::newRow("Cyrillic") << false << QStringLiteral(u"Гонщик") << false;
        QTest::newRow("emoji") << false << QStringLiteral(u"Racer 🏎") << false;
        QTest::newRow("e acute") << false << QStringLiteral(u"Pokémon") << true;
        QTest::newRow("new game, Japanese") << true << QStringLiteral(u"パズル") << false;
        QTest::newRow("new game, e acute") << true << QStringLiteral(u"Café") << true;
    }
    void title_charactersCheatDbCannotStore_refused()
    {
        QFETCH(bool, newGame);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        load(twoGames());
        clickRow(list("gameList"), 1);
        if (newGame)
            click(button("addGame"));
        else
            click(button("editGame"));
        // Captured once the edit is open, so a refusal is compared against the state the typing
        // started from.
        const int row = list("gameList")->ListIndex();
        const QStringList titles = g::array_game;
        const QString shown = find<QLabel>("currentGame")->text();
        const int beeps = platform::beepCount();

        type(list("gameList"), typed);

        if (accepted) {
            const QString tagged = typed + (newGame ? QStringLiteral(" [??]") : QStringLiteral(" [EU]"));
            QCOMPARE(message(), QStringLiteral("Game name edit complete."));
            QCOMPARE(g::array_game.at(row), tagged);
            QCOMPARE(list("gameList")->Cell(row, 0), tagged);
            QCOMPARE(find<QLabel>("currentGame")->text(), typed);
            QCOMPARE(platform::beepCount(), beeps);
            return;
        }
        QCOMPARE(message(), QStringLiteral("Error: This text holds characters that cheat.db cannot store."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        // A refusal lights both lamps red.
        QCOMPARE(find<Oval>("msg2")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::array_game, titles);
        QCOMPARE(editor::rows(list("gameList")), titles);
        QCOMPARE(find<QLabel>("currentGame")->text(), shown);
    }

    // Removing the middle of three games shifts the third into index 1 in every module g array and
    // in the list, and leaves nothing chosen.
    void removeGame_selected_followingGameMovesUp()
    {
        QList<Game> db = twoGames();
        db.append({QStringLiteral("Gamma [JP]"), QStringLiteral("ULJM-30003"), QStringLiteral("G"),
                   QStringLiteral("0x0000000C 0x000000CC"), QStringLiteral("1")});
        load(db);
        clickRow(list("gameList"), 1);
        clickRow(list("descriptionList"), 0);

        click(button("removeGame"));

        QCOMPARE(message(), QStringLiteral("Game removed."));
        QCOMPARE(g::numGames, 1);
        QCOMPARE(g::array_game, (QStringList{"Alpha [US]", "Gamma [JP]"}));
        QCOMPARE(g::array_id, (QStringList{"ULUS-10001", "ULJM-30003"}));
        // Each game's cheat names are joined by semicolons and its enabled flags by commas, one
        // entry per game.
        QCOMPARE(g::array_description, (QStringList{"One;Two;Three", "G"}));
        QCOMPARE(g::array_code, (QStringList{db.at(0).codes, "0x0000000C 0x000000CC"}));
        QCOMPARE(g::array_enabled, (QStringList{"1,0,1", "1"}));
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Alpha [US]", "Gamma [JP]"}));
        QCOMPARE(list("gameList")->ListIndex(), -1);
        verifyCheatEditorEmpty();

        // The game that followed is now row 1 and game 1.
        clickRow(list("gameList"), 1);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULJM-30003"});
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{"G"});
    }

    // Removal stops at one game: the last one stays with its arrays untouched, it remains chosen
    // and its cheats stay shown, with a red lamp and one beep.
    void removeGame_downToOne_thenRefused()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        click(button("removeGame"));
        QCOMPARE(message(), QStringLiteral("Game removed."));
        QCOMPARE(g::array_game, QStringList{"Beta [EU]"});

        clickRow(list("gameList"), 0);
        const int beeps = platform::beepCount();
        click(button("removeGame"));

        QCOMPARE(message(), QStringLiteral("You must have at least 1 game in the Cheat.db File!"));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::numGames, 0);
        QCOMPARE(g::array_game, QStringList{"Beta [EU]"});
        QCOMPARE(g::array_code, QStringList{"0x0000000B 0x000000BB"});
        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(list("gameList")->ListIndex(), 0);
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{"Solo"});
    }

    void gameListFocus_armsTheSortItemForGames()
    {
        mainWindow* w = load(twoGames());
        QAction* sort = w->findChild<QAction*>(QStringLiteral("sortButton"));
        // Set to another label first so the check after the click shows that the game list's focus
        // rewrote it.
        sort->setText(QStringLiteral("Sort Codes"));

        clickRow(list("gameList"), 0);
        QVERIFY(list("gameList")->hasFocus());
        QCOMPARE(sort->text(), QStringLiteral("Sort Games"));
        QVERIFY(sort->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("Games"));

        // The buttons under the list leave the focus where it is.
        click(button("editGame"));
        // Escape closes the opened title cell without accepting it.
        QTest::keyClick(list("gameList")->ActiveCell(), Qt::Key_Escape);
        QCOMPARE(g::listFocus, QStringLiteral("Games"));

        // Bringing the main window to the front leaves the focus on the list;
        // another list taking it does not.
        activate(w);
        QVERIFY(sort->isEnabled());
        // The ID list taking focus disables Sort but leaves its label, and g::listFocus turns to
        // None.
        clickRow(list("gameID"), 0);
        QVERIFY(!sort->isEnabled());
        QCOMPARE(sort->text(), QStringLiteral("Sort Games"));
        QCOMPARE(g::listFocus, QStringLiteral("None"));
    }

    // The same toggle is reached from the toolbar and from the Game List menu item; both rows must
    // give the same results.
    void gameListDisplay_toggles_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("toolbar Games") << false;
        QTest::newRow("menu Game List") << true;
    }
    void gameListDisplay_toggles()
    {
        QFETCH(bool, fromMenu);
        mainWindow* w = load(twoGames());
        clickRow(list("gameList"), 1);
        auto command = [&] {
            if (fromMenu) {
                // Menu items are refreshed before use, and the item must be enabled for the
                // trigger to count.
                w->EnableMenuItems();
                QAction* item = w->menu_gamelist();
                QVERIFY(item->isEnabled());
                item->trigger();
            } else {
                clickToolbar(w->findChild<QAction*>(QStringLiteral("gameListButton")));
            }
        };

        // The first toggle hides the shown window with a green msg2 lamp; the second shows it
        // again with its rows and chosen row intact.
        command();
        QVERIFY(!gameWin()->isVisible());
        QCOMPARE(message(), QStringLiteral("Hiding Game List."));
        QCOMPARE(find<Oval>("msg2")->FillColor(), QColor(0x00, 0xFF, 0x00));

        command();
        QVERIFY(gameWin()->isVisible());
        QCOMPARE(message(), QStringLiteral("Displaying Game List."));
        // A list with rows is shown as it was.
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Alpha [US]", "Beta [EU]"}));
        QCOMPARE(list("gameList")->ListIndex(), 1);
        QCOMPARE(g::gameSelected, 1);
    }

    // Shown again, the game list stands beside the main window's frame,
    // wherever it was put while hidden (a window manager may place a window
    // as it frames it).
    void gameListDisplay_shownAgain_standsBesideTheMainWindow()
    {
        mainWindow* w = load(twoGames());
        gameListWindow* games = gameWin();
        // frameGeometry().right() is the frame's last pixel column, so +1 gives the first column
        // beside it.
        const auto beside = [w] { return QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top()); };
        // QTRY_COMPARE polls until the window manager has placed the frame, since placement can
        // arrive after the window is shown.
        QTRY_COMPARE(games->frameGeometry().topLeft(), beside());

        w->GameListDisplay();
        QVERIFY(!games->isVisible());
        // Moved while hidden so the second check proves that showing it puts it back beside the
        // main window.
        games->move(games->pos() + QPoint(-150, 90));
        w->GameListDisplay();
        QVERIFY(games->isVisible());
        QTRY_COMPARE(games->frameGeometry().topLeft(), beside());
    }

    // The return value is false even though the handler acts, as the hiding message shows.
    void gameListMenuHandler_returnsFalse()
    {
        load(twoGames());
        QCOMPARE(mainWin()->_menu_gamelist_Action(), false);
        QCOMPARE(message(), QStringLiteral("Hiding Game List."));
    }

    void gameListDisplay_noWindow_createdHiddenThenRefilled()
    {
        mainWindow* w = load(twoGames());
        clickRow(list("gameList"), 1);
        clickRow(list("descriptionList"), 0);
        // With the window deleted, the first toggle builds a new one hidden; the second shows it
        // and refills its rows and chosen row from module g.
        delete gameWin();
        QVERIFY(!gameWin());

        w->gameListButton_Action();
        QVERIFY(gameWin());
        QVERIFY(!gameWin()->isVisible());
        QCOMPARE(message(), QStringLiteral("Hiding Game List."));

        w->gameListButton_Action();
        QVERIFY(gameWin()->isVisible());
        QCOMPARE(message(), QStringLiteral("Displaying Game List."));
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Alpha [US]", "Beta [EU]"}));
        QCOMPARE(list("gameList")->ListIndex(), 1);
        QCOMPARE(enabledControls({"gameList", "addGame", "removeGame", "editGame"}),
                 (QStringList{"gameList", "addGame", "removeGame", "editGame"}));
        // The Cheat Editor keeps the chosen game and cheat.
        QCOMPARE(g::gameSelected, 1);
        QCOMPARE(list("descriptionList")->ListIndex(), 0);
        QCOMPARE(editor::rows(list("codeList")), QStringList{"0x0000000B 0x000000BB"});
    }

    // Re-created with no game chosen, the list has no selected row, so only the list and the add
    // button are enabled.
    void gameListDisplay_noWindowNoGameChosen_removeAndEditStayDisabled()
    {
        mainWindow* w = load(twoGames());
        delete gameWin();
        w->GameListDisplay();
        w->GameListDisplay();
        QCOMPARE(list("gameList")->ListIndex(), -1);
        QCOMPARE(enabledControls({"gameList", "addGame", "removeGame", "editGame"}),
                 (QStringList{"gameList", "addGame"}));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorGameList)
#include "tst_editor_gamelist.moc"
