// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::gameID_CellAction(int, int)
{
}

void mainWindow::editGameID_Action()
{
}
