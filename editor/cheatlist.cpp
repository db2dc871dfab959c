// Not built yet.
#include "mainwindow/mainwindow.h"

// Every handler in this file has an empty body, so a signal connected to one changes no list,
// button or global.
void mainWindow::descriptionList_Change()
{
}

void mainWindow::descriptionList_CellAction(int, int)
{
}

void mainWindow::descriptionList_GotFocus()
{
}

void mainWindow::descriptionList_LostFocus()
{
}

void mainWindow::addDescription_Action()
{
}

void mainWindow::removeDescription_Action()
{
}

void mainWindow::editDescription_Action()
{
}

void mainWindow::codeEnabled_Action()
{
}
