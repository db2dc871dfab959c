#include "tests/support/uitest.h"

#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/machine.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace uitest {

namespace {

bool insideMenuBar(const QWidget* w, const QWidget* bar)
{
    for (; w; w = w->parentWidget()) {
        if (w == bar)
            return true;
    }
    return false;
}

} // namespace

void resetAll()
{
    // Every window but the menu bar (the application's, it stays) and its
    // menus: the main window, the game list, the settings windows, any
    // dialog. Those with a parent go with it; the main window goes last, as
    // the others may still look for it.
    const QWidget* bar = mainMenuBar::instance();
    QList<QPointer<QWidget>> owned;
    QList<QPointer<QWidget>> parentless;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (insideMenuBar(w, bar))
            continue;
        if (w->parentWidget())
            owned.append(w);
        else if (w == mainWindow::existing())
            parentless.append(w);
        else
            parentless.prepend(w);
    }
    // Closed first, while every window is still whole, so whatever a
    // closing window sets off (an edit that ends, a list that loses the
    // focus) finds the others intact.
    for (const QList<QPointer<QWidget>>& windows : {owned, parentless}) {
        for (const QPointer<QWidget>& w : windows) {
            if (w && w->isVisible())
                w->close();
        }
    }
    for (const QPointer<QWidget>& w : parentless)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    g::init();
    platform::setMountedVolumesForTest(std::nullopt);
    platform::setOptionKeyDownForTest(std::nullopt);
    platform::clearChosenFilesForTest();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
}

mainWindow* openMainWindow()
{
    mainWindow* w = mainWindow::instance();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("uitest: the main window did not become active");
    return w;
}

void screenshot(QWidget* widget, const QString& name)
{
    // Test programs live in build/tests/.
    const QString dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    QDir().mkpath(dir);
    widget->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace uitest
