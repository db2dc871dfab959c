/*
 * Opens the main window through the test support and checks that instance() returns that same
 * shown window, with its content 458 by 402, then saves a screenshot.
 */
#include "mainwindow/mainwindow.h"
#include "platform/oval.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QLabel>

class TestMainWindowSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void accessor_returnsTheSameWindow()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(mainWindow::instance(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->content->size(), QSize(458, 402));
        uitest::screenshot(w, QStringLiteral("mainwindow"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestMainWindowSmoke)
#include "tst_mainwindow_smoke.moc"
