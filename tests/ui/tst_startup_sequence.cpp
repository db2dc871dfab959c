// The start-up routines with the real application class.
#include "app/menubar.h"
#include "app/zembrin.h"
#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"
#include "resources/resources.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QCloseEvent>
#include <QPointer>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// A database large enough that its auto-load is a long part of the start-up.
QByteArray manyGames(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "_S ULUS-" + QByteArray::number(10000 + i) + "\n_G Game " + QByteArray::number(i)
            + "\n_C1 Infinite Health\n_L 0x00000000 0x00000001\n_C0 Max Money\n_L 0x00000004 0x00000005\n\n";
    }
    return bytes;
}

// The user's request to end the program, as the window system hands it
// over: the close box of the main window or Ctrl+Q. It is made the first
// time a window of the given kind shows (the main window, shown before its
// open handler runs, or the game list, shown as the auto-load fills it),
// either there and then or once the event loop runs.
class RequestOnShow : public QObject {
public:
    RequestOnShow(const QString& request, const QString& moment)
        : request_(request)
        , moment_(moment)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (made_ || event->type() != QEvent::Show)
            return false;
        const bool now = moment_ == QLatin1String("main window shown") ? qobject_cast<mainWindow*>(watched) != nullptr
                                                                       : qobject_cast<gameListWindow*>(watched) != nullptr;
        if (!now)
            return false;
        made_ = true;
        if (moment_ == QLatin1String("event loop running"))
            QTimer::singleShot(0, this, [this] { make(); });
        else
            make();
        return false;
    }

    bool made() const { return made_; }

private:
    // Each of the requests, in order ("Ctrl+Q, then close").
    void make()
    {
        for (const QString& request : request_.split(QStringLiteral(", then "))) {
            mainWindow* main = mainWindow::existing();
            if (!main)
                return;
            if (request == QLatin1String("close")) {
                QCloseEvent close;
                QCoreApplication::sendEvent(main->windowHandle(), &close);
            } else if (request == QLatin1String("focus")) {
                // The user clicks into the window meanwhile: it comes to the
                // front with the focus in one of its lists.
                QApplication::setActiveWindow(main);
                main->descriptionList->setFocus(Qt::MouseFocusReason);
            } else {
                // Keys go to the window in front.
                QApplication::setActiveWindow(main);
                QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
            }
        }
    }

    QString request_;
    QString moment_;
    bool made_ = false;
};

} // namespace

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

    void requestToEnd_duringStartUp_endsTheProgram_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("moment");
        QTest::newRow("close, main window shown") << "close" << "main window shown";
        QTest::newRow("close, auto-load under way") << "close" << "auto-load under way";
        QTest::newRow("Ctrl+Q, auto-load under way") << "Ctrl+Q" << "auto-load under way";
        QTest::newRow("close, event loop running") << "close" << "event loop running";
        QTest::newRow("Ctrl+Q, event loop running") << "Ctrl+Q" << "event loop running";
        // The close takes the windows down with it, whichever came first.
        QTest::newRow("Ctrl+Q then close, auto-load under way") << "Ctrl+Q, then close" << "auto-load under way";
        QTest::newRow("close then Ctrl+Q, auto-load under way") << "close, then Ctrl+Q" << "auto-load under way";
        // The window goes while it holds the focus: none of its code runs
        // once it is being taken down.
        QTest::newRow("close then focus, auto-load under way") << "close, then focus" << "auto-load under way";
        QTest::newRow("close then focus, event loop running") << "close, then focus" << "event loop running";
        QTest::newRow("focus then Ctrl+Q, event loop running") << "focus, then Ctrl+Q" << "event loop running";
    }

    void requestToEnd_duringStartUp_endsTheProgram()
    {
        QFETCH(QString, request);
        QFETCH(QString, moment);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("cheat.db"));
        QVERIFY(testfiles::writeBytes(database, manyGames(20000)));
        QVERIFY(testfiles::writeBytes(uitest::preferencesFile(),
                                      "DBLOC_" + QFile::encodeName(database) + "\nAUTOL_1\nLASTB_Never\n"));

        RequestOnShow user(request, moment);
        // Only a request that was lost lets the loop go on past its first
        // passes: two hops, so that it comes after the pass that handles
        // one made as the loop starts; the guard drops it once the loop
        // has ended.
        QObject guard;
        QTimer::singleShot(0, &guard, [&guard] {
            QTimer::singleShot(0, &guard, [] { QApplication::exit(99); });
        });

        QCOMPARE(_Main(), 0);
        QVERIFY(user.made());
        QCOMPARE(g::numGames, 19999);
        // A closed main window takes the game list with it.
        QPointer<gameListWindow> games = gameListWindow::existing();
        if (request.contains(QLatin1String("close")))
            QVERIFY(!games || !games->isVisible());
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
