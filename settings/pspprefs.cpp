// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::AccessPSPPrefs()
{
}

void mainWindow::prefsButton_Action()
{
}

bool mainWindow::_menu_pspprefs_Action()
{
    return false;
}
