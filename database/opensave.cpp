// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::openDBButton_Action()
{
}

void mainWindow::saveDBButton_Action()
{
}

bool mainWindow::_menu_open_Action()
{
    return false;
}

bool mainWindow::_menu_save_Action()
{
    return false;
}

void mainWindow::OpenFile()
{
}

void mainWindow::SaveFile()
{
}

bool mainWindow::LoadDatabase(const QString&)
{
    return false;
}

