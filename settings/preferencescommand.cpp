// Not built yet.
#include "mainwindow/mainwindow.h"

bool mainWindow::_menu_preferences_Action()
{
    return false;
}
