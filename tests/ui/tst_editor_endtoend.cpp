/*
 * Runs long sequences of editor actions on a fixture database held in a temporary directory. One
 * test makes edits of every kind, covering titles, IDs, cheats, lines, the enabled box, additions
 * and removals, then saves and compares the result with an expected file. The other walks a whole
 * session and calls verifyInStep after each step to check that the lists and globals agree, then
 * saves, reloads and compares every global array. The helpers select and edit a row, find a
 * toolbar action by object name, and find a row by its text.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

using namespace edtest;

namespace {

void edit(const char* listName, const char* editButton, int row, const QString& text)
{
    clickRow(list(listName), row);
    click(button(editButton));
    type(list(listName), text);
}

QAction* toolbarItem(const char* name)
{
    // findChild returns null when the main window has no QAction with this object name.
    return mainWin()->findChild<QAction*>(QString::fromLatin1(name));
}

int rowOf(ListBox* l, const QString& text)
{
    // Returns -1 when no row has exactly this text.
    return editor::rows(l).indexOf(text);
}

} // namespace

class TestEditorEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void everyKindOfEdit_savedFileMatches()
    {
        // The directory is removed when the test ends; the later save writes cheat.db here.
        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_edit")));

        // The first game: its title, then its cheats and their lines.
        edit("gameList", "editGame", 0, QStringLiteral("Alpha Plus"));
        edit("descriptionList", "editDescription", 0, QStringLiteral("Money; lots"));
        edit("codeList", "editCode", 1, QStringLiteral("0x00000002 0x0000270F"));
        // The added row opens its edit with the default line, which this typing replaces.
        click(button("addCode"));
        type(list("codeList"), QStringLiteral("0x00000008 0x00000001"));
        clickRow(list("codeList"), 0);
        click(button("removeCode"));
        clickRow(list("descriptionList"), 2);
        // Toggles the enabled flag of the cheat at row 2.
        QTest::mouseClick(find<QCheckBox>("codeEnabled"), Qt::LeftButton);
        clickRow(list("descriptionList"), 1);
        click(button("removeDescription"));
        click(button("addDescription"));
        type(list("descriptionList"), QStringLiteral("Speed"));

        // The second game gets a Japanese ID, the third goes, one comes.
        clickRow(list("gameList"), 1);
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("ULJM-00002"));
        clickRow(list("gameList"), 2);
        click(button("removeGame"));
        click(button("addGame"));
        type(list("gameList"), QStringLiteral("Newcomer"));

        // The saved file must match expected.db after all the edits above.
        saveAndCompare(dir, QStringLiteral("editor_edit"), QStringLiteral("expected.db"));
    }

    void wholeSession_listsAndDatabaseAgreeAfterEveryStep()
    {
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
        QTest::mouseClick(find<QCheckBox>("codeEnabled"), Qt::LeftButton);
        verifyInStep();
        click(button("addCode"));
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
        // After the first cheat is removed, two cheats and their two flags remain.
        QCOMPARE(g::array_description.last(), QStringLiteral("Infinite HP;New Code"));
        QCOMPARE(g::array_enabled.last(), QStringLiteral("1,0"));

        // Cheats sorted from the toolbar.
        clickRow(list("descriptionList"), 1);
        click(button("editDescription"));
        type(list("descriptionList"), QStringLiteral("Armor"));
        verifyInStep();
        clickRow(list("descriptionList"), 0);
        QCOMPARE(toolbarItem("sortButton")->text(), QStringLiteral("Sort Codes"));
        clickToolbar(toolbarItem("sortButton"));
        QCOMPARE(message(), QStringLiteral("Code List sort complete!"));
        verifyInStep();
        QCOMPARE(g::array_description.last(), QStringLiteral("Armor;Infinite HP"));
        // Sorting moves each flag with its cheat, so "1,0" becomes "0,1".
        QCOMPARE(g::array_enabled.last(), QStringLiteral("0,1"));
        clickRow(list("descriptionList"), 1);
        verifyInStep();
        uitest::screenshot(list("codeList"), QStringLiteral("endtoend_session"));
        QCOMPARE(editor::rows(list("codeList")),
                 (QStringList{"0x00200000 0x00000001", "0x00100000 0x0000FFFF", "0x00000000 0x00000000"}));

        // Games sorted from the toolbar; the new game keeps its cheats.
        clickRow(list("gameList"), 0);
        clickToolbar(toolbarItem("sortButton"));
        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        verifyInStep();
        // Sorting games changes their rows, so the new game is found by its title.
        const int zeta = rowOf(list("gameList"), QStringLiteral("Zeta Quest II [US]"));
        QVERIFY(zeta >= 0);
        QCOMPARE(g::array_description.at(zeta), QStringLiteral("Armor;Infinite HP"));

        // Hidden and shown again: the same rows, the same game.
        clickRow(list("gameList"), zeta);
        verifyInStep();
        // The toolbar button hides the game window on one click and shows it on the next.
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
        // Loading the file just saved must reproduce every array exactly.
        QVERIFY(mainWin()->LoadDatabase(dir.filePath(QStringLiteral("cheat.db"))));
        QCOMPARE(g::array_game, titles);
        QCOMPARE(g::array_id, ids);
        QCOMPARE(g::array_description, names);
        QCOMPARE(g::array_code, codes);
        QCOMPARE(g::array_enabled, flags);
        verifyInStep();
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorEndToEnd)
#include "tst_editor_endtoend.moc"
