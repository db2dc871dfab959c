#include "mainwindow/mainwindow.h"

#include "settings/ui/preferences.h"

bool mainWindow::_menu_preferences_Action()
{
    // The window is made window-modal over the main window.
    Preferences* window = Preferences::instance();
    mainWindow::instance();
    window->show();
    window->activateWindow();
    return false;
}
