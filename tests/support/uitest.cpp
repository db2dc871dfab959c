#include "tests/support/uitest.h"

#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/machine.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace uitest {

void resetAll()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == mainMenuBar::instance())
            continue;
        if (qobject_cast<mainWindow*>(w) || qobject_cast<gameListWindow*>(w) || w->isWindow()) {
            if (w->isVisible() || qobject_cast<mainWindow*>(w) || qobject_cast<gameListWindow*>(w)) {
                w->close();
                delete w;
            }
        }
    }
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
    w->activateWindow();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
    return w;
}

void screenshot(QWidget* widget, const QString& name)
{
    const QString dir = QDir::currentPath() + QStringLiteral("/screens");
    QDir().mkpath(dir);
    widget->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace uitest
