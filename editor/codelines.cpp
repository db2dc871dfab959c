// Not built yet.
#include "mainwindow/mainwindow.h"

// Empty body: an edited code cell is neither checked nor stored, and the line buttons stay as they
// are.
void mainWindow::codeList_CellAction(int, int)
{
}

void mainWindow::codeList_Change()
{
}

void mainWindow::addCode_Action()
{
}

void mainWindow::removeCode_Action()
{
}

void mainWindow::editCode_Action()
{
}
