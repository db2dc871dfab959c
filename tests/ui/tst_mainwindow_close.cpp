// Closing the main window ends the program as Quit does, with 0; the game
// list and a settings window close with it.
#include "settings/ui/preferences.h"
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QTimer>

using namespace edtest;

class TestMainWindowClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void close_endsTheLoopWithZero_andTheOtherWindowsClose_data()
    {
        QTest::addColumn<bool>("withPreferences");
        QTest::newRow("game list open") << false;
        QTest::newRow("game list and Preferences open") << true;
    }

    void close_endsTheLoopWithZero_andTheOtherWindowsClose()
    {
        QFETCH(bool, withPreferences);
        mainWindow* w = load(twoGames());
        clickRow(list("gameList"), 1);
        QPointer<gameListWindow> games = gameWin();
        QVERIFY(games && games->isVisible());
        QPointer<QWidget> settings;
        if (withPreferences) {
            settings = uitest::openPreferences();
            QVERIFY(settings && settings->isVisible());
        }

        QTimer::singleShot(0, w, [w] { w->close(); });
        // Two hops, so that it comes after the pass in which the window
        // closed; the guard drops it once the loop has ended.
        QObject guard;
        QTimer::singleShot(0, &guard, [&guard] {
            QTimer::singleShot(0, &guard, [] { QApplication::exit(99); });
        });

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!games || !games->isVisible());
        QVERIFY(!settings || !settings->isVisible());
    }
};

ZEMBRIN_UI_TEST_MAIN(TestMainWindowClose)
#include "tst_mainwindow_close.moc"
