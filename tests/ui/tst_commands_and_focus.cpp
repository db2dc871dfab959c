// Commands run while a cell is open, and which list holds the focus when
// lists are emptied, disabled or hidden under it.
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

using namespace edtest;

class TestCommandsAndFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void save_whileANameIsBeingTyped_savesTheTypedName()
    {
        QTemporaryDir dir;
        const QString path = loadRacerAndChooseItsCheat(dir);
        QVERIFY(!path.isEmpty());
        click(button("editDescription"));
        QTest::keyClicks(list("descriptionList")->ActiveCell(), QStringLiteral("Turbo"));

        clickToolbar(mainWin()->saveDBButton);

        QVERIFY(!list("descriptionList")->ActiveCell());
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
        QCOMPARE(testfiles::readBytes(path),
                 QByteArray("_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Turbo\r\n_L 0x00000001 0x00000002\r\n\r\n"));
    }

    void sortGames_whileATitleIsBeingTyped_storesItFirst()
    {
        load(twoGames());
        clickRow(list("gameList"), 1);
        click(button("editGame"));
        QTest::keyClicks(list("gameList")->ActiveCell(), QStringLiteral("Aardvark"));

        clickToolbar(mainWin()->sortButton);

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        QCOMPARE(g::array_game, (QStringList{QStringLiteral("Aardvark [EU]"), QStringLiteral("Alpha [US]")}));
        QCOMPARE(g::array_id.at(0), QStringLiteral("ULES-20002"));
    }

    void sortGames_afterWorkingOnTheCheats_keepsTheSortItemForGames()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);
        clickRow(list("gameList"), 1);

        clickToolbar(mainWin()->sortButton);

        QCOMPARE(message(), QStringLiteral("Game List sort complete!"));
        // Emptying the editor disabled the cheat list, which held Qt's focus
        // in the main window: that moved no focus of the user's.
        QCOMPARE(g::listFocus, QStringLiteral("Games"));
        QVERIFY(mainWin()->sortButton->isEnabled());
        QCOMPARE(mainWin()->sortButton->text(), QStringLiteral("Sort Games"));
    }

    void focusedCheatList_disabledByRemovingTheGame_losesTheFocus()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        click(button("removeGame"));

        QCOMPARE(message(), QStringLiteral("Game removed."));
        QVERIFY(!list("descriptionList")->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("None"));
        QVERIFY(!mainWin()->sortButton->isEnabled());
    }

    void focusedGameList_hidden_losesTheFocus()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        QCOMPARE(g::listFocus, QStringLiteral("Games"));

        clickToolbar(mainWin()->gameListButton);

        QCOMPARE(message(), QStringLiteral("Hiding Game List."));
        QVERIFY(!gameWin()->isVisible());
        QCOMPARE(g::listFocus, QStringLiteral("None"));
        QVERIFY(!mainWin()->sortButton->isEnabled());
    }
};

ZEMBRIN_UI_TEST_MAIN(TestCommandsAndFocus)
#include "tst_commands_and_focus.moc"
