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

void resetAll()
{
    // Every window without a parent: the main window, the game list, the
    // settings windows and any dialog. Windows with a parent go with it. The
    // menu bar is the application's and stays.
    const QWidget* bar = mainMenuBar::instance();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != bar && !w->parentWidget())
            windows.append(w);
    }
    // Closed first, while every window is still whole, so whatever a
    // closing window sets off (an edit that ends, a list that loses the
    // focus) finds the others intact.
    for (const QPointer<QWidget>& w : windows) {
        if (w && w->isVisible())
            w->close();
    }
    for (const QPointer<QWidget>& w : windows)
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
