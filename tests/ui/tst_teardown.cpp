// A window taken down runs none of its own code once its destructor has
// begun, whatever it held and whoever still talks to it: the focus in one
// of its lists or in an open cell, another window in front, a settings
// window open within it. The sanitizer build fails any call into a half
// taken-down window; here every case also checks what the program shows
// afterwards.
#include "settings/ui/preferences.h"
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"

#include <QMenu>
#include <QPointer>

using namespace edtest;

namespace {

// Gives the named control the keyboard focus as the user would: a click on
// one of its rows, or into the field; "cell" opens the cheat name's cell.
void focusOn(const QString& control)
{
    if (control == u"cell") {
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        press("editDescription");
        QVERIFY(list("descriptionList")->ActiveCell());
        QCOMPARE(QApplication::focusWidget(), list("descriptionList")->ActiveCell());
        return;
    }
    if (control == u"submit_veriField") {
        mainWin()->zembrintabs->setCurrentIndex(2);
        activate(mainWin());
        click(find<QWidget>("submit_veriField"));
        QCOMPARE(QApplication::focusWidget(), find<QWidget>("submit_veriField"));
        return;
    }
    if (control.startsWith(u"submit_"))
        mainWin()->zembrintabs->setCurrentIndex(2);
    else if (control != u"gameList")
        clickRow(list("gameList"), 0);
    if (control == u"codeList")
        clickRow(list("descriptionList"), 0);
    ListBox* chosen = list(control.toLatin1().constData());
    clickRow(chosen, 0);
    QCOMPARE(QApplication::focusWidget(), chosen);
}

} // namespace

class TestTeardown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void mainWindowDeleted_withTheFocusInside_runsNoneOfItsCode_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"descriptionList", "codeList", "gameID", "submit_values", "submit_id",
                                 "submit_veriField", "cell", "gameList"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void mainWindowDeleted_withTheFocusInside_runsNoneOfItsCode()
    {
        QFETCH(QString, control);
        mainWindow* w = load(twoGames());
        focusOn(control);
        if (QTest::currentTestFailed())
            return;
        activate(w);
        QPointer<gameListWindow> games = gameWin();

        delete w;

        QVERIFY(!mainWindow::existing());
        // The game list lives on, whole.
        QVERIFY(games);
        QCOMPARE(uitest::rows(games->gameList), QStringList({"Alpha [US]", "Beta [EU]"}));
    }

    // A list taken down on its own while it holds the focus: Qt takes the
    // focus from it half taken apart, and the main window's menu enabling,
    // which hears of that, must no longer find it the list with the focus.
    void listDeleted_whileItHoldsTheFocus_noLongerTheFocusedList()
    {
        mainWindow* w = load(twoGames());
        focusOn(QStringLiteral("descriptionList"));
        if (QTest::currentTestFailed())
            return;
        QPointer<ListBox> names = list("descriptionList");

        delete names.data();

        QVERIFY(!names);
        Q_EMIT w->EditMenu()->menu()->aboutToShow();
        QVERIFY(!w->EditCopy()->isEnabled());
    }

    void gameListDeleted_withTheFocusInItsList_leavesTheMainWindowWhole()
    {
        mainWindow* w = load(twoGames());
        clickRow(list("gameList"), 1);
        QCOMPARE(w->sortButton->text(), QStringLiteral("Sort Games"));
        QVERIFY(w->sortButton->isEnabled());

        delete gameWin();

        QVERIFY(!gameWin());
        clickRow(list("descriptionList"), 0);
        QCOMPARE(w->sortButton->text(), QStringLiteral("Sort Codes"));
        QVERIFY(w->sortButton->isEnabled());
    }

    void settingsWindowDeleted_withTheFocusInside_data()
    {
        QTest::addColumn<bool>("withTheMainWindow");
        QTest::newRow("the settings window alone") << false;
        QTest::newRow("with the main window") << true;
    }

    void settingsWindowDeleted_withTheFocusInside()
    {
        QFETCH(bool, withTheMainWindow);
        mainWindow* w = load(twoGames());
        QPointer<Preferences> prefs = uitest::openPreferences();
        QVERIFY(prefs);
        activate(prefs);
        prefs->findChild<QWidget*>(QStringLiteral("autoloadcheck"))->setFocus();

        if (withTheMainWindow)
            delete w;
        else
            delete prefs.data();

        QVERIFY(!prefs);
        QVERIFY(!Preferences::existing());
        QCOMPARE(mainWindow::existing() != nullptr, !withTheMainWindow);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestTeardown)
#include "tst_teardown.moc"
