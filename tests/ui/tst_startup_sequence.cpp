// The start-up routines with the real application class.
#include "app/menubar.h"
#include "app/zembrin.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "resources/resources.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

class TestStartupSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void applicationAndMainWindow_shareOneMenuBar()
    {
        _InitFileTypes();
        _NewAppInstance();
        _ApplicationAddMenuHandlers();
        _MakeDefaultView();
        QVERIFY(Zembrin::instance());
        QCOMPARE(Zembrin::instance()->MenuBar(), mainMenuBar::instance());
        QCOMPARE(mainWindow::instance()->menuBar(), static_cast<QMenuBar*>(Zembrin::instance()->MenuBar()));
        QVERIFY(mainWindow::instance()->isVisible());
    }

    void applicationObject_hasLoadedGlassy()
    {
        // Loaded and waited for as the application object started, so no
        // load is ever under way when the program ends.
        QSoundEffect* sound = Glassy();
        QVERIFY(sound);
        QCOMPARE(sound->status(), QSoundEffect::Ready);
        QCOMPARE(resourceLoadCount("sound", 168), 1);
    }

    void main_runsUntilQuit_withExitCodeZero()
    {
        // Quit from the menu as soon as the loop runs.
        QTimer::singleShot(0, qApp, [] { mainMenuBar::instance()->item(QStringLiteral("menu_quit"))->trigger(); });
        QCOMPARE(_Main(), 0);
        QVERIFY(mainWindow::existing());
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZEMBRIN_TEST_OWN_HOME
    QStandardPaths::setTestModeEnabled(true);
    Zembrin app(argc, argv);
    g::init();
    TestStartupSequence tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup_sequence.moc"
