/*
 * Checks that g::SortGames reorders the shared parallel game arrays by title, and that
 * g::SortCheats reorders the cheats inside one game while every entry stays aligned with its
 * partners. Each test starts from g::init, fills the arrays through addGame or addCheatGame,
 * sorts, and then compares the arrays. The expected orders pin down the rules: letter case is
 * ignored, and digit runs compare by value. A title comes before a longer one that begins with it,
 * and ties fall back to ID, or for cheats to code lines and then flag.
 */
#include "database/sort.h"

#include "database/g.h"
#include "tests/support/testmain.h"

namespace {

// A game whose other fields are made from its ID, so a test can see that
// every field moved with its title.
void addGame(const QString& title, const QString& id)
{
    g::array_game.append(title);
    g::array_id.append(id);
    g::array_description.append(QStringLiteral("Cheat of ") + id);
    g::array_code.append(QStringLiteral("0x00000000 0x") + id.right(8));
    // The flag comes from the ID's last character so it can be recomputed after sorting: "A-1"
    // gets "1" and "A-2" gets "0".
    g::array_enabled.append(id.endsWith(u'1') ? QStringLiteral("1") : QStringLiteral("0"));
    // numGames is kept as the index of the last game, not the count: three calls leave it at 2.
    g::numGames = int(g::array_game.size()) - 1;
}

// Adds one game whose cheats are given as raw strings, laid out as in sortCheats_data: names split
// by ';', cheats' code lines split by '|' between cheats and ',' within one, and flags split by
// ','.
void addCheatGame(const QString& names, const QString& codes, const QString& flags)
{
    // Title and ID are fixed so sortCheats can check that reordering cheats leaves them untouched.
    g::array_game.append(QStringLiteral("Game [US]"));
    g::array_id.append(QStringLiteral("ULUS-10001"));
    g::array_description.append(names);
    g::array_code.append(codes);
    g::array_enabled.append(flags);
    g::numGames = int(g::array_game.size()) - 1;
}

} // namespace

class TestSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    // Each row gives titles and IDs in the order they are added, then the ID order expected after
    // sorting; the IDs are unique, so they show where each game went.
    void sortGames_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("expectedIds");
        QTest::newRow("two swap")
            << QStringList{"Zulu [US]", "Alpha [JP]"} << QStringList{"ULUS-00001", "ULJM-00002"}
            << QStringList{"ULJM-00002", "ULUS-00001"};
        // With identical titles, the lower ID comes first.
        QTest::newRow("same title by ID")
            << QStringList{"Racer [??]", "Racer [??]"} << QStringList{"SLXX-00009", "SLXX-00002"}
            << QStringList{"SLXX-00002", "SLXX-00009"};
        QTest::newRow("letter case ignored")
            << QStringList{"beta", "Alpha", "alpine"} << QStringList{"A-1", "A-2", "A-3"}
            << QStringList{"A-2", "A-3", "A-1"};
        // Digit runs compare by value, giving 9, 10, 100, where plain text order would give 10,
        // 100, 9.
        QTest::newRow("numbers by value")
            << QStringList{"Game 10", "Game 9", "Game 100"} << QStringList{"A-1", "A-2", "A-3"}
            << QStringList{"A-2", "A-1", "A-3"};
        // A title that another one begins with sorts before it: "Racer" before "Racer 2".
        QTest::newRow("shorter title first")
            << QStringList{"Racer 2", "Racer"} << QStringList{"A-1", "A-2"}
            << QStringList{"A-2", "A-1"};
        // A title containing "$|$" still sorts as ordinary text, so "B" comes before "B$|$A".
        QTest::newRow("marker typed into a title")
            << QStringList{"B$|$A", "B"} << QStringList{"A-1", "A-2"}
            << QStringList{"A-2", "A-1"};
        QTest::newRow("one game") << QStringList{"Only"} << QStringList{"ULES-00001"}
                                  << QStringList{"ULES-00001"};
        QTest::newRow("no games") << QStringList{} << QStringList{} << QStringList{};
    }
    void sortGames()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, expectedIds);
        // Maps each ID back to its title so the title expected at each sorted position can be
        // looked up.
        QHash<QString, QString> titleOf;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            addGame(titles.at(i), ids.at(i));
            titleOf.insert(ids.at(i), titles.at(i));
        }
        // Taken before sorting; sorting must not change the last-game index.
        const int numGames = g::numGames;

        g::SortGames();

        QCOMPARE(g::array_id, expectedIds);
        QCOMPARE(g::numGames, numGames);
        // Each position must carry the description, code and flag derived from its own ID, which
        // proves all five arrays moved together.
        for (qsizetype i = 0; i < expectedIds.size(); ++i) {
            const QString& id = expectedIds.at(i);
            QCOMPARE(g::array_game.at(i), titleOf.value(id));
            QCOMPARE(g::array_description.at(i), QStringLiteral("Cheat of ") + id);
            QCOMPARE(g::array_code.at(i), QStringLiteral("0x00000000 0x") + id.right(8));
            QCOMPARE(g::array_enabled.at(i), id.endsWith(u'1') ? QStringLiteral("1") : QStringLiteral("0"));
        }
        QCOMPARE(g::array_game.size(), expectedIds.size());
        QCOMPARE(g::array_code.size(), expectedIds.size());
    }

    // Both games share an ID and differ only in letter case, so they tie on every key the other
    // rows show; the result must still be the same whichever one is added first.
    void sortGames_titlesAlikeButForCase_sameOrderWhateverTheInput()
    {
        addGame(QStringLiteral("alpha"), QStringLiteral("A-1"));
        addGame(QStringLiteral("Alpha"), QStringLiteral("A-1"));
        g::SortGames();
        const QStringList once = g::array_game;

        g::init();
        addGame(QStringLiteral("Alpha"), QStringLiteral("A-1"));
        addGame(QStringLiteral("alpha"), QStringLiteral("A-1"));
        g::SortGames();
        QCOMPARE(g::array_game, once);
    }

    // Trace of "two swap": Zeta owns L1 with flag 1 and Alpha owns L2,L3 with flag 0. Sorting
    // gives Alpha;Zeta with L2,L3|L1 and flags 0,1.
    void sortCheats_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("expectedNames");
        QTest::addColumn<QString>("expectedCodes");
        QTest::addColumn<QString>("expectedFlags");
        QTest::newRow("two swap")
            << "Zeta;Alpha" << "L1|L2,L3" << "1,0"
            << "Alpha;Zeta" << "L2,L3|L1" << "0,1";
        QTest::newRow("single cheat")
            << "Only" << "0x00000001 0x00000002,0x00000003 0x00000004" << "1"
            << "Only" << "0x00000001 0x00000002,0x00000003 0x00000004" << "1";
        // Equal names fall back to the code lines, so the cheat starting 0x00000001 comes first.
        QTest::newRow("same name by code lines")
            << "Money;Money" << "0x00000002 0x00000000|0x00000001 0x00000000" << "1,0"
            << "Money;Money" << "0x00000001 0x00000000|0x00000002 0x00000000" << "0,1";
        // Equal names and lines fall back to the flag, with 0 before 1.
        QTest::newRow("same name and lines by flag")
            << "Money;Money" << "L|L" << "1,0"
            << "Money;Money" << "L|L" << "0,1";
        // Case is ignored and numbers compare by value, giving level 1, Level 2, Level 10, with
        // codes and flags following their names.
        QTest::newRow("numbers by value")
            << "Level 10;Level 2;level 1" << "A|B|C" << "1,0,1"
            << "level 1;Level 2;Level 10" << "C|B|A" << "1,0,1";
        // An empty name sorts first, taking its empty code entry and flag with it.
        QTest::newRow("empty name first")
            << "B;" << "L1|" << "1,0"
            << ";B" << "|L1" << "0,1";
        QTest::newRow("marker typed into a name")
            << "Z$|$A;M" << "L1|L2" << "1,0"
            << "M;Z$|$A" << "L2|L1" << "0,1";
        QTest::newRow("no cheats") << "" << "" << "" << "" << "" << "";
    }
    void sortCheats()
    {
        QFETCH(QString, names);
        QFETCH(QString, codes);
        QFETCH(QString, flags);
        // The game under test sits at index 1 between two others, so the checks below can see that
        // only that index changes.
        addCheatGame(QStringLiteral("A;B"), QStringLiteral("a|b"), QStringLiteral("1,1"));
        addCheatGame(names, codes, flags);
        addCheatGame(QStringLiteral("Z;Y"), QStringLiteral("z|y"), QStringLiteral("0,1"));

        // SortCheats returns true when the index names an existing game.
        QVERIFY(g::SortCheats(1));

        QTEST(g::array_description.at(1), "expectedNames");
        QTEST(g::array_code.at(1), "expectedCodes");
        QTEST(g::array_enabled.at(1), "expectedFlags");
        // The other games and the game's own title and ID stay as they were.
        QCOMPARE(g::array_description.at(2), QStringLiteral("Z;Y"));
        QCOMPARE(g::array_code.at(2), QStringLiteral("z|y"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,1"));
        QCOMPARE(g::array_game.at(1), QStringLiteral("Game [US]"));
        QCOMPARE(g::array_id.at(1), QStringLiteral("ULUS-10001"));
    }

    // With one game, numGames is 0, so index 1 is out of range; so is -1.
    void sortCheats_noSuchGame_nothingChanges_data()
    {
        QTest::addColumn<int>("game");
        QTest::newRow("none selected") << -1;
        QTest::newRow("past the last game") << 1;
    }
    void sortCheats_noSuchGame_nothingChanges()
    {
        QFETCH(int, game);
        addCheatGame(QStringLiteral("Zeta;Alpha"), QStringLiteral("L1|L2"), QStringLiteral("1,0"));
        // For an index out of range, SortCheats returns false and all three cheat strings stay
        // exactly as added.
        QVERIFY(!g::SortCheats(game));
        QCOMPARE(g::array_description.at(0), QStringLiteral("Zeta;Alpha"));
        QCOMPARE(g::array_code.at(0), QStringLiteral("L1|L2"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0"));
    }
};

ZEMBRIN_TEST_MAIN(TestSort)
#include "tst_sort.moc"
