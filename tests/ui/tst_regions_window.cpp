#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QLabel>

namespace {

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
        setDatabase({"Racer", "Ninja [CH]", "", "Game[US]"},
                    {"ULUS-10001", "ULJM-05001", "UCET-00001", "UCUS-00001"}, {"a", "b", "c", "d"});
        w->RefillListsFromDatabase();
        const QStringList tagged{"Racer [US]", "Ninja [JP]", " [BT]", "Gam [US]"};

        w->AddRegionCodes();
        QCOMPARE(g::array_game, tagged);
        QCOMPARE(rows(gameListWindow::instance()->gameList), tagged);

        // Again after an ID changed: the tag follows the ID, never doubled.
        g::array_id[0] = QStringLiteral("ULES-10001");
        w->AddRegionCodes();
        QCOMPARE(g::array_game.first(), QStringLiteral("Racer [EU]"));
        QCOMPARE(gameListWindow::instance()->gameList->Cell(0, 0), QStringLiteral("Racer [EU]"));
        QCOMPARE(g::array_game.mid(1), tagged.mid(1));
    }

    void AddRegionCodes_withoutGameListWindow_createsIt()
    {
        QVERIFY(!gameListWindow::existing());
        setDatabase({}, {}, {});
        w->AddRegionCodes();
        QVERIFY(gameListWindow::existing());
        QVERIFY(g::array_game.isEmpty());
    }

    void GetInfo_writesTheCountsAndZeroForNone()
    {
        QCOMPARE(counters(), QStringList(7, QStringLiteral("0")));
        setDatabase({"A", "B", "C", "D"}, {"ULUS-1", "UCET-2", "ULAS-3", "ULJS-4"},
                    {"One;Two;Three", "X", "One;;Two", ""});
        w->GetInfo();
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
