// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::GetInfo()
{
}

void mainWindow::AddRegionCodes()
{
}
