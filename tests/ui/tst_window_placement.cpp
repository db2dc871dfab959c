// Every window lies wholly on a small screen, wherever it was put before it
// was shown; the game list stands beside the main window where the screen
// has room. And each window offers only the title-bar buttons it can use.
#include "settings/ui/preferences.h"
#include "settings/ui/zembrinprefs.h"
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QScreen>
#include <QWindow>

using namespace edtest;

namespace {

// The offscreen platform's screen, as the fixture describes it.
const QRect kScreen(0, 0, 800, 600);

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Puts the window at place while it is hidden and shows it there, as a
// window manager that places a window partly off the screen would.
void showAt(QWidget* window, const QPoint& place)
{
    window->hide();
    window->move(place);
    window->show();
    settle();
}

// The plug-in settings window, opened from a card that holds its file.
zembrinprefs* openPluginSettings(const QTemporaryDir& dir)
{
    const QString card = dir.filePath(QStringLiteral("card"));
    QDir().mkpath(card + QStringLiteral("/dh"));
    QDir().mkpath(dir.filePath(QStringLiteral("boot")));
    const QByteArray ini = testfiles::readBytes(testfiles::fixturePath(QStringLiteral("settings_Zembrin.ini")));
    if (ini.isEmpty() || !testfiles::writeBytes(card + QStringLiteral("/dh/Zembrin.ini"), ini))
        return nullptr;
    platform::setMountedVolumesForTest(QStringList{dir.filePath(QStringLiteral("boot")), card});
    mainWindow::existing()->AccessPSPPrefs();
    return zembrinprefs::existing();
}

// One window of each kind, opened as the program opens it.
QWidget* openWindow(const QString& which, const QTemporaryDir& dir)
{
    mainWindow* w = load(twoGames());
    if (which == QLatin1String("main"))
        return w;
    if (which == QLatin1String("game list"))
        return gameWin();
    if (which == QLatin1String("Preferences"))
        return uitest::openPreferences();
    return openPluginSettings(dir);
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void screen_isTheSmallOne() { QCOMPARE(area(), kScreen); }

    void window_shownPartlyOff_liesWhollyOnScreen_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QPoint>("place");
        for (const char* which : {"main", "Preferences", "Zembrin Preferences"}) {
            QTest::addRow("%s, past the bottom right", which) << QString::fromLatin1(which) << QPoint(700, 500);
            QTest::addRow("%s, past the top left", which) << QString::fromLatin1(which) << QPoint(-150, -90);
            QTest::addRow("%s, past the bottom", which) << QString::fromLatin1(which) << QPoint(20, 450);
        }
    }

    void window_shownPartlyOff_liesWhollyOnScreen()
    {
        QFETCH(QString, which);
        QFETCH(QPoint, place);
        QTemporaryDir dir;
        QWidget* window = openWindow(which, dir);
        QVERIFY(window);
        QVERIFY2(window->frameGeometry().width() < kScreen.width() && window->frameGeometry().height() < kScreen.height(),
                 "the window fits the screen");

        showAt(window, place);

        QVERIFY(window->isVisible());
        QVERIFY2(area().contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    }

    void window_shownOnScreen_staysWhereItWasPut()
    {
        QTemporaryDir dir;
        QWidget* window = openWindow(QStringLiteral("main"), dir);
        QVERIFY(window);
        showAt(window, QPoint(30, 40));
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(30, 40));
    }

    void gameList_standsBesideTheMainWindow_whollyOnScreen_data()
    {
        QTest::addColumn<QString>("room");
        QTest::newRow("room on the right") << QStringLiteral("right");
        QTest::newRow("room on the left only") << QStringLiteral("left");
        QTest::newRow("room on neither side") << QStringLiteral("none");
    }

    void gameList_standsBesideTheMainWindow_whollyOnScreen()
    {
        QFETCH(QString, room);
        mainWindow* w = load(twoGames());
        gameListWindow* games = gameWin();
        QVERIFY(games && games->isVisible());
        const int mainWidth = w->frameGeometry().width();
        const int listWidth = games->frameGeometry().width();
        QVERIFY2(mainWidth + listWidth < kScreen.width() && 2 * listWidth + mainWidth > kScreen.width(),
                 "the screen has room for both windows side by side, but not with the list on both sides");

        const int x = room == QLatin1String("right") ? 10
                    : room == QLatin1String("left")  ? kScreen.width() - mainWidth - 10
                                                     : (kScreen.width() - mainWidth) / 2;
        w->move(x, 30);
        settle();

        const QRect main = w->frameGeometry();
        const QRect list = games->frameGeometry();
        QVERIFY(area().contains(main));
        QVERIFY2(area().contains(list), qPrintable(QStringLiteral("list at %1,%2").arg(list.x()).arg(list.y())));
        if (room == QLatin1String("right"))
            QCOMPARE(list.topLeft(), QPoint(main.right() + 1, main.top()));
        else if (room == QLatin1String("left"))
            QCOMPARE(list.topRight(), QPoint(main.left() - 1, main.top()));
    }

    void window_titleBarButtons_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("minimise");
        QTest::newRow("main window") << QStringLiteral("main") << true;
        QTest::newRow("game list") << QStringLiteral("game list") << false;
        QTest::newRow("Preferences") << QStringLiteral("Preferences") << true;
        QTest::newRow("Zembrin Preferences") << QStringLiteral("Zembrin Preferences") << true;
    }

    void window_titleBarButtons()
    {
        QFETCH(QString, which);
        QFETCH(bool, minimise);
        QTemporaryDir dir;
        QWidget* window = openWindow(which, dir);
        QVERIFY(window && window->windowHandle());
        // What the window system is asked for, not what was set: the
        // buttons as given, never its defaults for a window of that kind.
        const Qt::WindowFlags flags = window->windowHandle()->flags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));
    }
};

// The offscreen platform with one small screen, as the fixture describes it.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEMBRIN_FIXTURES "/small_screen.json");
    ZEMBRIN_TEST_RUN(Zembrin, TestWindowPlacement)
}

#include "tst_window_placement.moc"
