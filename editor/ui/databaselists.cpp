/*
 * Refills the main window's lists and the game list window from the database in memory, and writes
 * region tags into game titles. The game list rows are filled from g::array_game in order.
 */
#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "platform/ui/listbox.h"

void mainWindow::RefillListsFromDatabase()
{
    // Emptying the lists drops the selections through their Change handlers.
    codeList->DeleteAllRows();
    descriptionList->DeleteAllRows();
    gameListWindow::instance()->RefillGameList();
}

void gameListWindow::TagTitles()
{
    // Tag gives the indices of the titles it changed, and only those rows are rewritten.
    for (qsizetype i : tagger_.Tag(g::array_game, g::array_id))
        gameList->SetCell(int(i), 0, g::array_game.at(i));
}

void gameListWindow::RefillGameList()
{
    gameList->DeleteAllRows();
    for (const QString& title : std::as_const(g::array_game))
        gameList->AddRow(title);
}
