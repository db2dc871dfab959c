/*
 * Drives the main window's region tagging and database statistics through its public calls. Each
 * test seeds the shared g arrays with setDatabase, refills or edits the lists, then calls
 * AddRegionCodes or GetInfo. It then compares the g arrays, the game list rows and the seven
 * counter labels with what it expects. init resets all shared state and opens a fresh main window
 * before every test, which leaves an empty database and, as the third test requires, no game list
 * window.
 */
#include "database/g.h"
#include "database/regions.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QLabel>

namespace {

// Replaces the whole database with one entry per title: codes start empty, every game is disabled,
// and numGames holds the last index, so an empty list gives -1.
void setDatabase(const QStringList& titles, const QStringList& ids, const QStringList& descriptions)
{
    g::array_game = titles;
    g::array_id = ids;
    g::array_description = descriptions;
    g::array_code = QStringList(titles.size(), QString());
    g::array_enabled = QStringList(titles.size(), QStringLiteral("0"));
    g::numGames = int(titles.size()) - 1;
}

using uitest::rows;

} // namespace

class TestRegionsWindow : public QObject {
    Q_OBJECT
private:
    mainWindow* w = nullptr;

    // Reads the labels info_ng and info_nc, then the five region labels, in the fixed order that
    // the expected lists in GetInfo_writesTheCountsAndZeroForNone follow.
    QStringList counters() const
    {
        QStringList texts;
        for (const char* name : {"info_ng", "info_nc", "info_usa", "info_europe", "info_japan", "info_asia", "info_unknown"})
            texts << w->findChild<QLabel*>(QLatin1String(name))->text();
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        uitest::resetAll();
        w = uitest::openMainWindow();
    }

    void AddRegionCodes_tagsTitlesAndRows()
    {
        // Traced from the expectations: ULUS gives [US], ULJM replaces the existing [CH] with
        // [JP], and UCET tags even an empty title as " [BT]". "Game[US]" loses its last five
        // characters before " [US]" is added, giving "Gam [US]".
        setDatabase({"Racer", "Ninja [CH]", "", "Game[US]"},
                    {"ULUS-10001", "ULJM-05001", "UCET-00001", "UCUS-00001"}, {"a", "b", "c", "d"});
        w->RefillListsFromDatabase();
        const QStringList tagged{"Racer [US]", "Ninja [JP]", " [BT]", "Gam [US]"};

        // Both the g array and the visible rows must carry the tags, so one call has to update the
        // database and the list window together.
        w->AddRegionCodes();
        QCOMPARE(g::array_game, tagged);
        QCOMPARE(rows(gameListWindow::instance()->gameList), tagged);

        // Again after an ID changed: the tag follows the ID, never doubled.
        g::array_id[0] = QStringLiteral("ULES-10001");
        w->AddRegionCodes();
        // Only the first entry's tag moves from [US] to [EU]; the other three must stay exactly as
        // the first pass left them.
        QCOMPARE(g::array_game.first(), QStringLiteral("Racer [EU]"));
        QCOMPARE(gameListWindow::instance()->gameList->Cell(0, 0), QStringLiteral("Racer [EU]"));
        QCOMPARE(g::array_game.mid(1), tagged.mid(1));
    }

    // Tagging again after an edit gives every title and row what tagging
    // the edited database afresh gives, whichever game the edit touched.
    void AddRegionCodes_afterAnEdit_asAFreshTagging_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char* edit : {"title stored", "ID changed in place", "game added", "first game removed",
                                 "rows refilled in another order", "row rewritten"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    void AddRegionCodes_afterAnEdit_asAFreshTagging()
    {
        QFETCH(QString, edit);
        // Tags once before the edit, so every edit works on titles that already carry a tag.
        setDatabase({"Racer", "Ninja [CH]", "Pilot"}, {"ULUS-10001", "ULJM-05001", "ULES-00001"}, {"a", "b", "c"});
        w->RefillListsFromDatabase();
        w->AddRegionCodes();
        ListBox* games = gameListWindow::instance()->gameList;

        if (edit == u"title stored") {
            g::array_game[1] = QStringLiteral("Ninja Returns");
        } else if (edit == u"ID changed in place") {
            // Turns ULES-00001 into ULJM-00001 by rewriting two characters of the existing string.
            g::array_id[2][2] = u'J';
            g::array_id[2][3] = u'M';
        } else if (edit == u"game added") {
            // Appends an untitled game through setDatabase, so numGames grows too, and adds the
            // matching blank row by hand.
            setDatabase(g::array_game + QStringList{QString()}, g::array_id + QStringList{"UCAS-00001"},
                        g::array_description + QStringList{"d"});
            games->AddRow(QString());
        } else if (edit == u"first game removed") {
            // Drops the first entry from titles, IDs, descriptions and the list, leaving two
            // games.
            for (QStringList* array : {&g::array_game, &g::array_id, &g::array_description})
                array->removeAt(0);
            games->RemoveRow(0);
        } else if (edit == u"rows refilled in another order") {
            g::array_game.swapItemsAt(0, 2);
            g::array_id.swapItemsAt(0, 2);
            w->RefillListsFromDatabase();
        } else if (edit == u"row rewritten") {
            // Puts an untagged title back into both the array and row 0, so the next pass must add
            // a tag rather than keep one.
            g::array_game[0] = QStringLiteral("Racer");
            games->SetCell(0, 0, g::array_game[0]);
        }
        // The expectation is regions::Retag applied to each title with its own ID, computed after
        // the edit.
        QStringList fresh;
        for (qsizetype i = 0; i < g::array_game.size(); ++i)
            fresh << regions::Retag(g::array_game.at(i), g::array_id.at(i));

        w->AddRegionCodes();
        QCOMPARE(g::array_game, fresh);
        QCOMPARE(rows(games), fresh);
    }

    void AddRegionCodes_withoutGameListWindow_createsIt()
    {
        // Holds only because init left no game list window open.
        QVERIFY(!gameListWindow::existing());
        // An empty database sets numGames to -1; tagging it must still create the window and leave
        // the titles empty.
        setDatabase({}, {}, {});
        w->AddRegionCodes();
        QVERIFY(gameListWindow::existing());
        QVERIFY(g::array_game.isEmpty());
    }

    void GetInfo_writesTheCountsAndZeroForNone()
    {
        // Every label shows 0 before GetInfo has ever run.
        QCOMPARE(counters(), QStringList(7, QStringLiteral("0")));
        setDatabase({"A", "B", "C", "D"}, {"ULUS-1", "UCET-2", "ULAS-3", "ULJS-4"},
                    {"One;Two;Three", "X", "One;;Two", ""});
        w->GetInfo();
        // info_nc counts semicolon-separated pieces, empty ones included, and an empty description
        // as one: 3 + 1 + 3 + 1 = 8. ULUS, ULAS and ULJS fill USA, Asia and Japan, while UCET
        // lands in unknown, so Europe stays 0.
        QCOMPARE(counters(), (QStringList{"4", "8", "1", "0", "1", "1", "1"}));

        // The counters change only when it runs.
        setDatabase({}, {}, {});
        QCOMPARE(counters(), (QStringList{"4", "8", "1", "0", "1", "1", "1"}));
        w->GetInfo();
        QCOMPARE(counters(), QStringList(7, QStringLiteral("0")));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestRegionsWindow)
#include "tst_regions_window.moc"
