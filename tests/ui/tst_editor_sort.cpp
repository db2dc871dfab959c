/*
 * Tests the toolbar's sort item: its caption and enabled state follow the list that has the focus.
 * Sorting games moves every game's title, ID, cheat names, codes and enabled flags together and
 * clears the choice of game. Sorting codes reorders only the chosen game's cheats inside their
 * packed strings and clears the choice of cheat. A sort with no list focused, or with no game
 * chosen, changes nothing, and a sorted fixture must save in its new order. Each test loads its
 * games after resetAll.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "platform/ui/oval.h"

using namespace edtest;

namespace {

// The action is looked up by its object name on each call, so it always finds the window's current
// sort item.
QAction* sortItem()
{
    return mainWin()->findChild<QAction*>(QStringLiteral("sortButton"));
}

// Two games, out of order, with fields in the order title, ID, cheat names, codes and enabled
// flags. Cheats are joined by ';' in the names and by '|' in the codes; lines within a cheat are
// joined by ',', and the enabled flags use ','. Zulu's cheat Zeta has one line and flag 1; Alpha
// has two lines and flag 0.
QList<Game> zuluAndAlpha()
{
    return {
        {QStringLiteral("Zulu [US]"), QStringLiteral("ULUS-00026"), QStringLiteral("Zeta;Alpha"),
         QStringLiteral("0x00000001 0x00000001|0x00000002 0x00000002,0x00000003 0x00000003"), QStringLiteral("1,0")},
        {QStringLiteral("Alpha [JP]"), QStringLiteral("ULJM-00001"), QStringLiteral("Only"),
         QStringLiteral("0x0000000F 0x0000000F"), QStringLiteral("0")},
    };
}

} // namespace

class TestEditorSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    // Before any click the item is disabled and g::listFocus is empty. Choosing a game gives "Sort
    // Games" and choosing a cheat gives "Sort Codes". Choosing a code line disables the item but
    // keeps its last caption, with listFocus "None".
    void sortItem_followsTheFocusedList()
    {
        load(zuluAndAlpha());
        QVERIFY(!sortItem()->isEnabled());
        QCOMPARE(g::listFocus, QString());

        clickRow(list("gameList"), 0);
        QCOMPARE(sortItem()->text(), QStringLiteral("Sort Games"));
        QVERIFY(sortItem()->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("Games"));

        clickRow(list("descriptionList"), 0);
        QCOMPARE(sortItem()->text(), QStringLiteral("Sort Codes"));
        QVERIFY(sortItem()->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        clickRow(list("codeList"), 0);
        QVERIFY(!sortItem()->isEnabled());
        QCOMPARE(sortItem()->text(), QStringLiteral("Sort Codes"));
        QCOMPARE(g::listFocus, QStringLiteral("None"));

        clickRow(list("gameList"), 1);
        QCOMPARE(sortItem()->text(), QStringLiteral("Sort Games"));
        QCOMPARE(g::listFocus, QStringLiteral("Games"));
    }

    // Sorting by title puts Alpha [JP] first, and each of the five arrays is reordered the same
    // way: Zulu's packed codes move to index 1 unchanged, and its flags "1,0" move with it.
    // g::numGames stays 1.
    void sortGames_fromTheToolbar_recordsMoveTogether()
    {
        load(zuluAndAlpha());
        clickRow(list("gameList"), 0);

        clickToolbar(sortItem());

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(g::array_game, (QStringList{"Alpha [JP]", "Zulu [US]"}));
        QCOMPARE(g::array_id, (QStringList{"ULJM-00001", "ULUS-00026"}));
        QCOMPARE(g::array_description, (QStringList{"Only", "Zeta;Alpha"}));
        QCOMPARE(g::array_code.at(1), zuluAndAlpha().at(0).codes);
        QCOMPARE(g::array_enabled, (QStringList{"0", "1,0"}));
        QCOMPARE(g::numGames, 1);
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Alpha [JP]", "Zulu [US]"}));
        // No game is chosen any more and the Cheat Editor is empty.
        QCOMPARE(list("gameList")->ListIndex(), -1);
        QCOMPARE(g::gameSelected, -1);
        QCOMPARE(list("descriptionList")->ListCount(), 0);
        QCOMPARE(list("gameID")->ListCount(), 0);
        QVERIFY(!list("descriptionList")->isEnabled());
        QVERIFY(!button("removeGame")->isEnabled());
        // The sort leaves the focus state alone.
        QCOMPARE(g::listFocus, QStringLiteral("Games"));
        QVERIFY(sortItem()->isEnabled());

        // Choosing the first row now gives the game that was second.
        clickRow(list("gameList"), 0);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULJM-00001"});
    }

    // Working on a cheat and then choosing a game again brings back "Sort Games". The sort then
    // sorts the games and leaves Zulu's cheat order "Zeta;Alpha" alone.
    void sortGames_afterWorkingOnTheCheats_sortsTheGames()
    {
        load(zuluAndAlpha());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);
        clickRow(list("gameList"), 0);
        QCOMPARE(sortItem()->text(), QStringLiteral("Sort Games"));

        clickToolbar(sortItem());

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        QCOMPARE(g::array_game, (QStringList{"Alpha [JP]", "Zulu [US]"}));
        QCOMPARE(g::array_description.at(1), QStringLiteral("Zeta;Alpha"));
    }

    // Clicking a code line and then the cheat again puts the focus back on Codes. The sort swaps
    // Zulu's two cheats. Alpha's two lines move to the front of the code string and Zeta's one
    // line to the end, and the flags follow, so "1,0" becomes "0,1".
    void sortCheats_fromTheToolbar_onlyTheChosenGame()
    {
        load(zuluAndAlpha());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 0);
        clickRow(list("descriptionList"), 0);

        clickToolbar(sortItem());

        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        QCOMPARE(g::array_description.at(0), QStringLiteral("Alpha;Zeta"));
        QCOMPARE(g::array_code.at(0), QStringLiteral("0x00000002 0x00000002,0x00000003 0x00000003|0x00000001 0x00000001"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("0,1"));
        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"Alpha", "Zeta"}));
        QCOMPARE(list("descriptionList")->ListIndex(), -1);
        QCOMPARE(g::codeSelected, -1);
        QCOMPARE(list("codeList")->ListCount(), 0);
        QVERIFY(!list("codeList")->isEnabled());
        QVERIFY(!button("addCode")->isEnabled());
        // The game stays chosen, and the other game is untouched.
        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULUS-00026"});
        QCOMPARE(g::array_game, (QStringList{"Zulu [US]", "Alpha [JP]"}));
        QCOMPARE(g::array_description.at(1), QStringLiteral("Only"));

        // Choosing a cheat now reads the sorted strings.
        clickRow(list("descriptionList"), 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{"0x00000001 0x00000001"});
        QVERIFY(find<QCheckBox>("codeEnabled")->isChecked());
    }

    // With one game the games sort refills the list with that row, and its cheats stay unsorted as
    // "Zeta;Alpha".
    void sortGames_oneGame_refilledWithItsRow()
    {
        load({zuluAndAlpha().at(0)});
        clickRow(list("gameList"), 0);
        clickToolbar(sortItem());
        QCOMPARE(editor::rows(list("gameList")), QStringList{"Zulu [US]"});
        QCOMPARE(g::array_description, QStringList{"Zeta;Alpha"});
        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
    }

    // "None" and an empty text both mean that no list has the focus.
    void sortSelection_noListFocused_changesNothing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("none") << "None";
        QTest::newRow("never focused") << "";
    }
    // g::listFocus is set directly and the action is called without the toolbar, so a disabled
    // item cannot hide a sort that did run. Arrays, selection, rows and message must all stay as
    // before.
    void sortSelection_noListFocused_changesNothing()
    {
        QFETCH(QString, focus);
        mainWindow* w = load(zuluAndAlpha());
        clickRow(list("gameList"), 0);
        const QString before = message();
        g::listFocus = focus;

        w->sortButton_Action();

        QCOMPARE(g::array_game, (QStringList{"Zulu [US]", "Alpha [JP]"}));
        QCOMPARE(g::array_description.at(0), QStringLiteral("Zeta;Alpha"));
        QCOMPARE(list("gameList")->ListIndex(), 0);
        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"Zeta", "Alpha"}));
        QCOMPARE(message(), before);
    }

    // Focus on Codes while no game is chosen: the cheats must stay unsorted and the message
    // unchanged.
    void sortCheats_noGameChosen_changesNothing()
    {
        mainWindow* w = load(zuluAndAlpha());
        const QString before = message();
        g::listFocus = QStringLiteral("Codes");

        w->sortButton_Action();

        QCOMPARE(g::array_description, (QStringList{"Zeta;Alpha", "Only"}));
        QCOMPARE(message(), before);
    }

    // Sorts the fixture's games and then the first game's cheats. The saved file is then compared
    // with the fixture's sorted.db.
    void sortBoth_onAFixture_savedInTheNewOrder()
    {
        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_sort")));

        clickRow(list("gameList"), 0);
        clickToolbar(sortItem());
        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickToolbar(sortItem());
        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        saveAndCompare(dir, QStringLiteral("editor_sort"), QStringLiteral("sorted.db"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorSort)
#include "tst_editor_sort.moc"
