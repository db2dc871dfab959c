// Not built yet.
#include "mainwindow/mainwindow.h"

// Each handler in this file has an empty body and ignores its arguments.
void mainWindow::submit_resetButton_Action()
{
}

void mainWindow::submit_id_CellAction(int, int)
{
}

void mainWindow::submit_values_Change()
{
}

void mainWindow::submit_values_CellAction(int, int)
{
}

void mainWindow::submit_editID_Action()
{
}

void mainWindow::submit_editTitle_Action()
{
}

void mainWindow::submit_editDescription_Action()
{
}

void mainWindow::submit_addValue_Action()
{
}

void mainWindow::submit_removeValue_Action()
{
}

void mainWindow::submit_editValue_Action()
{
}
