/*
 * Drives the cheat editor through clicks and typing, and after each step checks that the list
 * windows agree with the parallel string arrays held in g. verifyInStep is the shared check. It
 * demands that no edit cell is open and that the arrays have equal lengths and matching cheat
 * counts per game. It also demands that the game, ID, cheat-name and code-line lists show exactly
 * the selected game and cheat. One long session adds, renames, edits, sorts, hides and removes,
 * then saves and reloads to show that the file holds what was shown. The shorter tests leave an
 * edit uncommitted, press another control, and check whether the typed text was stored or refused
 * and where it went.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "database/packing.h"

using namespace edtest;

namespace {

// What the windows show against what module g holds, with no cell open.
void verifyInStep()
{
    // An open cell means typed text not yet committed, so every comparison below would read a
    // half-finished state.
    for (const char* name : {"gameList", "gameID", "descriptionList", "codeList"})
        QVERIFY2(!list(name)->ActiveCell(), name);
    // Every parallel array holds numGames + 1 entries, so 3 entries when numGames is 2; an add or
    // remove that misses one array fails here.
    const int games = g::numGames + 1;
    for (const QStringList* array : {&g::array_game, &g::array_id, &g::array_description, &g::array_code,
                                     &g::array_enabled})
        QCOMPARE(array->size(), games);
    // Per game, the cheat names, code groups and enable flags must count the same. For example,
    // "Infinite HP;New Code" with flags "1,0" is two cheats and two flags.
    for (int i = 0; i < games; ++i) {
        const qsizetype cheats = g::split(g::array_description.at(i), g::kNameSep).size();
        QCOMPARE(g::split(g::array_code.at(i), g::kCheatSep).size(), cheats);
        QCOMPARE(g::split(g::array_enabled.at(i), g::kFlagSep).size(), cheats);
    }
    // Row text and order must equal array_game exactly, so a sort that moves rows without moving
    // the array is caught.
    QCOMPARE(editor::rows(list("gameList")), g::array_game);
    QCOMPARE(list("gameList")->ListIndex(), g::gameSelected);
    const int s = g::gameSelected;
    // With no game selected, the three detail lists must be empty, not left over from the last
    // game.
    if (s < 0) {
        QCOMPARE(list("gameID")->ListCount(), 0);
        QCOMPARE(list("descriptionList")->ListCount(), 0);
        QCOMPARE(list("codeList")->ListCount(), 0);
        return;
    }
    // The ID list shows one row: the selected game's ID.
    QCOMPARE(editor::rows(list("gameID")), QStringList{g::array_id.at(s)});
    QCOMPARE(editor::rows(list("descriptionList")), g::split(g::array_description.at(s), g::kNameSep));
    // codeSelected is the row picked in the cheat-name list; below zero, no cheat is picked and no
    // code lines may show.
    const int k = g::codeSelected;
    QCOMPARE(list("descriptionList")->ListIndex(), k);
    if (k < 0) {
        QCOMPARE(list("codeList")->ListCount(), 0);
        return;
    }
    // Cheat k's lines are the k-th group of the game's code string, then split again into one row
    // per line.
    const QString lines = g::split(g::array_code.at(s), g::kCheatSep).at(k);
    QCOMPARE(editor::rows(list("codeList")), g::split(lines, g::kLineSep));
    // The box is checked only when the flag is exactly "1"; any other text reads as off.
    QCOMPARE(find<QCheckBox>("codeEnabled")->isChecked(),
             g::split(g::array_enabled.at(s), g::kFlagSep).at(k) == QStringLiteral("1"));
}

// Looks the action up by object name on the main window; findChild gives nullptr when no child has
// that name.
QAction* toolbarItem(const char* name)
{
    return mainWin()->findChild<QAction*>(QString::fromLatin1(name));
}

// Gives -1 when no row has that exact text.
int rowOf(ListBox* l, const QString& text)
{
    return editor::rows(l).indexOf(text);
}

// Clicks a button of either window, bringing its window to the front as
// the click does.
void press(const char* name)
{
    // Activating first matters because the two windows are separate top-level windows and the
    // click would otherwise go to one that is not in front.
    QAbstractButton* b = button(name);
    activate(b->window());
    QTest::mouseClick(b, Qt::LeftButton);
}

// The code parts of the cheats One, Two and Three of twoGames().
const QStringList kAlphaCodes = twoGames().at(0).codes.split(u'|');
// Each group is one cheat's lines; the tests split a group on ',' to get the rows the code list
// shows.
const QString kOne = kAlphaCodes.at(0);
const QString kTwo = kAlphaCodes.at(1);
const QString kThree = kAlphaCodes.at(2);

} // namespace

// Each test sets up its own state from uitest::resetAll(), so the tests can run in any order.
class TestReviewEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row.
    void init() { uitest::resetAll(); }

    void wholeSession_listsAndDatabaseAgreeAfterEveryStep()
    {
        // The fixture is loaded into this folder, and the save at the end writes cheat.db there;
        // the folder is removed when the test ends.
        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_edit")));
        verifyInStep();

        // A new game, named, renamed, given an ID.
        click(button("addGame"));
        type(list("gameList"), QStringLiteral("Zeta Quest"));
        verifyInStep();
        QCOMPARE(g::array_game.last(), QStringLiteral("Zeta Quest [??]"));
        click(button("editGame"));
        type(list("gameList"), QStringLiteral("Zeta Quest II"));
        verifyInStep();
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("ULUS-12345"));
        verifyInStep();
        // The title is retyped without a tag, and the ID ULUS-12345 turns the tag into "[US]".
        QCOMPARE(g::array_game.last(), QStringLiteral("Zeta Quest II [US]"));

        // Its cheats and lines.
        click(button("addDescription"));
        type(list("descriptionList"), QStringLiteral("Infinite HP"));
        verifyInStep();
        click(button("addCode"));
        type(list("codeList"), QStringLiteral("0x00100000 0x0000FFFF"));
        verifyInStep();
        clickRow(list("codeList"), 0);
        click(button("editCode"));
        type(list("codeList"), QStringLiteral("0x00200000 0x00000001"));
        verifyInStep();
        // Toggles the selected cheat's enable flag through the box; verifyInStep checks that the
        // flag string follows.
        QTest::mouseClick(find<QCheckBox>("codeEnabled"), Qt::LeftButton);
        verifyInStep();
        click(button("addCode"));
        // The invalid line is not checked until the next line is added, which is why no
        // verifyInStep follows here.
        type(list("codeList"), QStringLiteral("not a line"));
        // The refused new line is shown, not stored, until the next line is.
        click(button("addCode"));
        escape(list("codeList"));
        verifyInStep();
        clickRow(list("codeList"), 2);
        click(button("removeCode"));
        verifyInStep();
        click(button("addDescription"));
        escape(list("descriptionList"));
        verifyInStep();
        clickRow(list("descriptionList"), 0);
        verifyInStep();
        click(button("removeDescription"));
        verifyInStep();
        // Two cheats remain after the removal, the first enabled and the second not.
        QCOMPARE(g::array_description.last(), QStringLiteral("Infinite HP;New Code"));
        QCOMPARE(g::array_enabled.last(), QStringLiteral("1,0"));

        // Cheats sorted from the toolbar.
        clickRow(list("descriptionList"), 1);
        click(button("editDescription"));
        type(list("descriptionList"), QStringLiteral("Armor"));
        verifyInStep();
        clickRow(list("descriptionList"), 0);
        // The same toolbar action sorts whichever list was last clicked; its caption shows that
        // cheats are the target.
        QCOMPARE(toolbarItem("sortButton")->text(), QStringLiteral("Sort Codes"));
        clickToolbar(toolbarItem("sortButton"));
        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        verifyInStep();
        // Flags move with their names: before the sort, Infinite HP had 1 and Armor had 0, so
        // "1,0" becomes "0,1".
        QCOMPARE(g::array_description.last(), QStringLiteral("Armor;Infinite HP"));
        QCOMPARE(g::array_enabled.last(), QStringLiteral("0,1"));
        clickRow(list("descriptionList"), 1);
        verifyInStep();
        uitest::screenshot(list("codeList"), QStringLiteral("review_editor_session"));
        // The lines of Infinite HP, in their stored order, are unchanged by sorting the cheat
        // names.
        QCOMPARE(editor::rows(list("codeList")),
                 (QStringList{"0x00200000 0x00000001", "0x00100000 0x0000FFFF", "0x00000000 0x00000000"}));

        // Games sorted from the toolbar; the new game keeps its cheats.
        clickRow(list("gameList"), 0);
        clickToolbar(toolbarItem("sortButton"));
        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        verifyInStep();
        // The sort moves the new game, so it is found by its text; the arrays must have moved with
        // it, since the same index gives its cheats.
        const int zeta = rowOf(list("gameList"), QStringLiteral("Zeta Quest II [US]"));
        QVERIFY(zeta >= 0);
        QCOMPARE(g::array_description.at(zeta), QStringLiteral("Armor;Infinite HP"));

        // Hidden and shown again: the same rows, the same game.
        clickRow(list("gameList"), zeta);
        verifyInStep();
        // Hiding and showing the game window must keep its rows and the selected game.
        clickToolbar(toolbarItem("gameListButton"));
        QVERIFY(!gameWin()->isVisible());
        clickToolbar(toolbarItem("gameListButton"));
        QVERIFY(gameWin()->isVisible());
        verifyInStep();

        // One game goes.
        clickRow(list("gameList"), 0);
        click(button("removeGame"));
        verifyInStep();

        // What is saved is what was shown.
        const QStringList titles = g::array_game;
        const QStringList ids = g::array_id;
        const QStringList names = g::array_description;
        const QStringList codes = g::array_code;
        const QStringList flags = g::array_enabled;
        clickToolbar(toolbarItem("saveDBButton"));
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
        // LoadDatabase reads the file the save just wrote into the temporary folder.
        QVERIFY(mainWin()->LoadDatabase(dir.filePath(QStringLiteral("cheat.db"))));
        QCOMPARE(g::array_game, titles);
        QCOMPARE(g::array_id, ids);
        QCOMPARE(g::array_description, names);
        QCOMPARE(g::array_code, codes);
        QCOMPARE(g::array_enabled, flags);
        verifyInStep();
    }

    // The form on the Submit Cheat tab keeps the text its refusals put back
    // in the same global as the code line list.
    void editLine_refusedAfterAFormValueWasChosen_putsBackItsOwnLine()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 1);
        auto* tabs = find<QTabWidget>("zembrintabs");
        // Tab 2 holds the submit form; a value is typed there so that a refused edit in the code
        // list has other text it could wrongly put back.
        tabs->setCurrentIndex(2);
        press("submit_addValue");
        type(list("submit_values"), QStringLiteral("0x0BADF00D 0x0BADF00D"));
        tabs->setCurrentIndex(0);

        press("editCode");
        type(list("codeList"), QStringLiteral("not a line"));

        QCOMPARE(message(), QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
        // After the refusal, the code list shows the selected cheat's own lines again, not the
        // value typed on the form.
        QCOMPARE(editor::rows(list("codeList")), kOne.split(u','));
        QCOMPARE(g::array_code.at(0), kOne + u'|' + kTwo + u'|' + kThree);
        verifyInStep();
    }

    void sortCheats_whileANameIsBeingTyped_sortsTheTypedName()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        press("editDescription");
        // The text typed replaces the selected name "One", so that cheat is stored as "Zero".
        QTest::keyClicks(list("descriptionList")->ActiveCell(), QStringLiteral("Zero"));
        // The sort acts on the cheats because the focus is on the cheat list, even though the cell
        // is still open.
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        clickToolbar(mainWin()->findChild<QAction*>(QStringLiteral("sortButton")));

        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        // Sorting commits the typed name first. The original One, Two, Three with flags 1,0,1
        // become Three, Two, Zero; the codes and flags follow their names, so the flags read 1,0,1
        // again.
        QCOMPARE(g::array_description.at(0), QStringLiteral("Three;Two;Zero"));
        QCOMPARE(g::array_code.at(0), kThree + u'|' + kTwo + u'|' + kOne);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1"));
        // After the sort, no cheat is selected, so the code list is empty.
        QCOMPARE(g::codeSelected, -1);
        verifyInStep();
    }

    void addCheat_whileALineIsBeingTyped_storesTheLineWithItsCheat_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lines");
        QTest::newRow("line added with +") << true << "0x0000000E 0x000000EE" << kTwo + ",0x0000000E 0x000000EE";
        QTest::newRow("line edited") << false << "0x0000000E 0x000000EE" << "0x0000000E 0x000000EE";
        // A refused line leaves Two's code exactly as loaded, whether it was being added or
        // edited.
        QTest::newRow("line added with +, refused") << true << "bad" << kTwo;
        QTest::newRow("line edited, refused") << false << "bad" << kTwo;
    }
    void addCheat_whileALineIsBeingTyped_storesTheLineWithItsCheat()
    {
        QFETCH(bool, added);
        QFETCH(QString, typed);
        QFETCH(QString, lines);
        load(twoGames());
        clickRow(list("gameList"), 0);
        // Row 1 is cheat Two; the typed line must land in Two's group, not in the cheat added
        // next.
        clickRow(list("descriptionList"), 1);
        if (added) {
            press("addCode");
        } else {
            clickRow(list("codeList"), 0);
            press("editCode");
        }
        QTest::keyClicks(list("codeList")->ActiveCell(), typed);

        // Adding a cheat first commits or refuses the open line, then appends "New Code" with a
        // zero line and flag 0.
        press("addDescription");

        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Two;Three;New Code"));
        QCOMPARE(g::array_code.at(0), kOne + u'|' + lines + u'|' + kThree + QStringLiteral("|0x00000000 0x00000000"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1,0"));
        // The new cheat, at index 3, is selected, and its name cell is opened for editing.
        QCOMPARE(list("descriptionList")->ListIndex(), 3);
        QCOMPARE(message(), QStringLiteral("Code added... Edit name please."));
        // Escape keeps the default name, so verifyInStep sees no open cell.
        escape(list("descriptionList"));
        verifyInStep();
        clickRow(list("descriptionList"), 1);
        // Going back to Two shows that the stored lines reached its list too.
        QCOMPARE(editor::rows(list("codeList")), lines.split(u','));
    }
};

// Expands to the test program's entry point for this class.
ZEMBRIN_UI_TEST_MAIN(TestReviewEditor)
#include "tst_review_editor.moc"
