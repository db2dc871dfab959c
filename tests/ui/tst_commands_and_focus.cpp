// Commands run while a cell is open, and which list holds the focus when
// lists are emptied, disabled or hidden under it.
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QClipboard>
#include <QMenu>

using namespace edtest;

namespace {

// The code parts of the cheats One, Two and Three of twoGames().
const QStringList kAlphaCodes = twoGames().at(0).codes.split(u'|');
// Splitting on '|' gives one entry per cheat, while the lines inside a cheat stay joined by ','.
// So kOne holds both of One's lines, and kTwo and kThree hold one line each.
const QString kOne = kAlphaCodes.at(0);
const QString kTwo = kAlphaCodes.at(1);
const QString kThree = kAlphaCodes.at(2);

} // namespace

// Each test types into an open cell or moves the focus between lists, then runs a toolbar item,
// menu item or button. It checks what reached module g, the file or the clipboard, and where
// g::listFocus and the sort item ended up.
class TestCommandsAndFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before every test function, so each one starts from the state
    // uitest::resetAll leaves and not from the previous test's database or windows.
    void init() { uitest::resetAll(); }

    // The name is typed without Return, so the save itself has to close the cell and store "Turbo"
    // before it writes. Otherwise the file would keep the old name.
    void save_whileANameIsBeingTyped_savesTheTypedName()
    {
        QTemporaryDir dir;
        // An empty path means the fixture could not be loaded, and the test stops there.
        const QString path = loadRacerAndChooseItsCheat(dir);
        QVERIFY(!path.isEmpty());
        click(button("editDescription"));
        // keyClicks sends no Return, so the cell stays open when the save runs.
        QTest::keyClicks(list("descriptionList")->ActiveCell(), QStringLiteral("Turbo"));

        clickToolbar(mainWin()->saveDBButton);

        // After the save, no cell is open on the cheat list.
        QVERIFY(!list("descriptionList")->ActiveCell());
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
        // The file holds one game with one cheat named as typed, each record ended by CRLF and a
        // blank line after the game.
        QCOMPARE(testfiles::readBytes(path),
                 QByteArray("_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Turbo\r\n_L 0x00000001 0x00000002\r\n\r\n"));
    }

    // The title is still being typed when the sort runs. The sort has to store it first, or "Beta
    // [EU]" would keep its place after "Alpha [US]".
    void sortGames_whileATitleIsBeingTyped_storesItFirst()
    {
        load(twoGames());
        // Row 1 is "Beta [EU]", the second game of twoGames().
        clickRow(list("gameList"), 1);
        click(button("editGame"));
        QTest::keyClicks(list("gameList")->ActiveCell(), QStringLiteral("Aardvark"));

        clickToolbar(mainWin()->sortButton);

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        // Only "Aardvark" was typed, yet the stored title keeps the " [EU]" it had.
        QCOMPARE(g::array_game, (QStringList{QStringLiteral("Aardvark [EU]"), QStringLiteral("Alpha [US]")}));
        // ULES-20002 was Beta's id, so the ids were reordered together with the titles.
        QCOMPARE(g::array_id.at(0), QStringLiteral("ULES-20002"));
    }

    // The cheat list held the focus before the second game row was clicked. The sort must still
    // act on games, not on cheats.
    void sortGames_afterWorkingOnTheCheats_keepsTheSortItemForGames()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);
        // Choosing another game empties the cheat editor, which disables the cheat list.
        clickRow(list("gameList"), 1);

        clickToolbar(mainWin()->sortButton);

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        // Emptying the editor disabled the cheat list, which held Qt's focus
        // in the main window: that moved no focus of the user's.
        QCOMPARE(g::listFocus, QStringLiteral("Games"));
        // The sort item stays enabled and labelled for games, matching g::listFocus above.
        QVERIFY(mainWin()->sortButton->isEnabled());
        QCOMPARE(mainWin()->sortButton->text(), QStringLiteral("Sort Games"));
    }

    // Removing the chosen game empties and disables the cheat list while it holds the focus. The
    // focus then goes to no list, and the sort item is disabled with it.
    void focusedCheatList_disabledByRemovingTheGame_losesTheFocus()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        // This checks the precondition that the cheat list, not the game list, holds the focus
        // before the removal.
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        click(button("removeGame"));

        QCOMPARE(message(), QStringLiteral("Game removed."));
        QVERIFY(!list("descriptionList")->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("None"));
        QVERIFY(!mainWin()->sortButton->isEnabled());
    }

    // Hiding the game list window while its list holds the focus has to clear g::listFocus, just
    // as disabling a list does.
    void focusedGameList_hidden_losesTheFocus()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        QCOMPARE(g::listFocus, QStringLiteral("Games"));

        // The load enabled gameListButton, and here it hides the visible game list window.
        clickToolbar(mainWin()->gameListButton);

        QCOMPARE(message(), QStringLiteral("Hiding Game List."));
        QVERIFY(!gameWin()->isVisible());
        QCOMPARE(g::listFocus, QStringLiteral("None"));
        QVERIFY(!mainWin()->sortButton->isEnabled());
    }

    // The name "Zero" replaces One while its cell is still open. The sort must store it first, so
    // Zero sorts last and carries One's lines and flag with it.
    void sortCheats_whileANameIsBeingTyped_sortsTheTypedName()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        press("editDescription");
        QTest::keyClicks(list("descriptionList")->ActiveCell(), QStringLiteral("Zero"));
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        // The sort item is looked up by its object name "sortButton".
        clickToolbar(mainWin()->findChild<QAction*>(QStringLiteral("sortButton")));

        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        QCOMPARE(g::array_description.at(0), QStringLiteral("Three;Two;Zero"));
        // Sorting One/Two/Three renamed to Zero gives Three, Two, Zero. The lines follow their
        // cheats, so Zero's entry is kOne, with its two lines, at the end.
        QCOMPARE(g::array_code.at(0), kThree + u'|' + kTwo + u'|' + kOne);
        // The flags were 1 (One), 0 (Two), 1 (Three). In the new order Three=1, Two=0, Zero=1,
        // which again reads "1,0,1".
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1"));
        // After the sort, no cheat is chosen.
        QCOMPARE(g::codeSelected, -1);
        verifyInStep();
    }

    // The Edit menu acts on the list whose focus handler ran last, in
    // either window, as the sort item does: bringing a window to the front
    // (a click on its menu bar) hands Qt's focus back there but chooses no
    // list.
    void editCopy_copiesFromTheListWhoseFocusHandlerRanLast_data()
    {
        // Each click is either "listName row", which clicks that row, or "front gameList", which
        // only brings the game list window to the front.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("sortItem");
        QTest::newRow("title, cheat, title again")
            << QStringList{"gameList 0", "descriptionList 1", "gameList 0"} << "Alpha [US]" << "Sort Games";
        // Bringing the game list to the front runs no focus handler, so the cheat list's handler
        // stays last. The copy takes "Two", the name at descriptionList row 1.
        QTest::newRow("title, cheat, the game list brought to the front")
            << QStringList{"gameList 0", "descriptionList 1", "front gameList"} << "Two" << "Sort Codes";
        // The last click lands on descriptionList row 2, so the copy takes that cheat's name,
        // "Three".
        QTest::newRow("title, cheat, another cheat")
            << QStringList{"gameList 0", "descriptionList 1", "descriptionList 2"} << "Three" << "Sort Codes";
    }

    void editCopy_copiesFromTheListWhoseFocusHandlerRanLast()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, copied);
        QFETCH(QString, sortItem);
        mainWindow* w = load(twoGames());
        // std::as_const keeps the range-for from detaching the shared QStringList.
        for (const QString& c : std::as_const(clicks)) {
            const QStringList words = c.split(u' ');
            // For "front", only the window is activated, and the second word is ignored.
            if (words.at(0) == u"front")
                activate(gameWin());
            else
                clickRow(list(words.at(0).toLatin1().constData()), words.at(1).toInt());
        }
        // A known clipboard text makes a copy that did nothing fail the comparison, since "before"
        // would stay.
        QApplication::clipboard()->setText(QStringLiteral("before"));

        // A click on the main window's menu bar brings it to the front; the
        // menu then opens.
        activate(w);
        // Emitting aboutToShow runs what the Edit menu does before it shows, without opening a
        // popup. EditCopy must then be enabled.
        Q_EMIT w->EditMenu()->menu()->aboutToShow();
        QVERIFY(w->EditCopy()->isEnabled());
        w->EditCopy()->trigger();

        QCOMPARE(QApplication::clipboard()->text(), copied);
        // The sort item has to name the same list that the copy used.
        QCOMPARE(w->sortButton->text(), sortItem);
    }

    void addCheat_whileALineIsBeingTyped_storesTheLineWithItsCheat_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lines");
        QTest::newRow("line added with +") << true << "0x0000000E 0x000000EE" << kTwo + ",0x0000000E 0x000000EE";
        QTest::newRow("line edited") << false << "0x0000000E 0x000000EE" << "0x0000000E 0x000000EE";
        // A refused new line keeps its default "0x00000000 0x00000000" after kTwo. A refused edit
        // leaves kTwo as it was.
        QTest::newRow("line added with +, refused") << true << "bad" << kTwo + ",0x00000000 0x00000000";
        QTest::newRow("line edited, refused") << false << "bad" << kTwo;
    }

    // The line cell of cheat Two is still open when "+" adds a cheat. The line has to be stored
    // with Two, not with the new cheat chosen by the add.
    void addCheat_whileALineIsBeingTyped_storesTheLineWithItsCheat()
    {
        QFETCH(bool, added);
        QFETCH(QString, typed);
        QFETCH(QString, lines);
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);
        if (added) {
            press("addCode");
        } else {
            clickRow(list("codeList"), 0);
            press("editCode");
        }
        QTest::keyClicks(list("codeList")->ActiveCell(), typed);

        press("addDescription");

        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Two;Three;New Code"));
        // Case "line edited": the result is kOne|0x0000000E 0x000000EE|kThree|0x00000000
        // 0x00000000. Only Two's part changes, and the new cheat gets the default line.
        QCOMPARE(g::array_code.at(0), kOne + u'|' + lines + u'|' + kThree + QStringLiteral("|0x00000000 0x00000000"));
        // The new cheat is appended with flag 0 after the unchanged 1,0,1.
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1,0"));
        // The new cheat at index 3 is chosen, with its name cell open, as the message asks.
        QCOMPARE(list("descriptionList")->ListIndex(), 3);
        QCOMPARE(message(), QStringLiteral("Code added... Edit name please."));
        // Escape leaves the name "New Code" and closes the cell before the list is checked again.
        escape(list("descriptionList"));
        verifyInStep();
        // Choosing Two again shows the lines that were stored for it, split on ',' just as lines
        // was built.
        clickRow(list("descriptionList"), 1);
        QCOMPARE(editor::rows(list("codeList")), lines.split(u','));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestCommandsAndFocus)
#include "tst_commands_and_focus.moc"
