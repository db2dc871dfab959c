#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "platform/ui/machine.h"
#include "settings/ui/zembrinprefs.h"

#include <QDir>
#include <QFileInfo>

void mainWindow::AccessPSPPrefs()
{
    g::zb_found = false;
    // Every volume is tried: the last one that holds the file wins.
    const QStringList volumes = platform::mountedVolumes();
    for (const QString& volume : volumes) {
        g::pspprefs = QDir(volume).filePath(QStringLiteral("dh/Zembrin.ini"));
        if (QFileInfo::exists(g::pspprefs)) {
            g::zb_found = true;
            g::pspprefsloc = QFileInfo(g::pspprefs).absoluteFilePath();
        }
    }
    if (!g::zb_found) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: Please connect a PSP with Zembrin installed!"));
        return;
    }
    ReportStatus(StatusKind::success, QStringLiteral("Zembrin Preferences loaded successfully."));
    zembrinprefs* window = zembrinprefs::instance();
    // The window closes itself when the file could not be read.
    if (zembrinprefs::existing() != window)
        return;
    window->show();
    window->activateWindow();
}

void mainWindow::prefsButton_Action()
{
    AccessPSPPrefs();
}

bool mainWindow::_menu_pspprefs_Action()
{
    AccessPSPPrefs();
    return false;
}
