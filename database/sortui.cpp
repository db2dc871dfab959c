// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::sortButton_Action()
{
}

void mainWindow::SortSelection()
{
}
