// Not built yet.
#include "mainwindow/mainwindow.h"
#include "mainwindow/gamelistwindow.h"

// These handlers have empty bodies: choosing, editing or focusing the game list, and its buttons,
// change nothing.
void gameListWindow::gameList_Change()
{
}

void gameListWindow::gameList_CellAction(int, int)
{
}

void gameListWindow::gameList_GotFocus()
{
}

void gameListWindow::gameList_LostFocus()
{
}

void gameListWindow::addGame_Action()
{
}

void gameListWindow::removeGame_Action()
{
}

void gameListWindow::editGame_Action()
{
}

void mainWindow::GameListDisplay()
{
}

void mainWindow::gameListButton_Action()
{
}

// Always gives false and shows nothing.
bool mainWindow::_menu_gamelist_Action()
{
    return false;
}
