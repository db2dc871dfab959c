#include "mainwindow/mainwindow.h"

#include "editor/ui/gamelistwindow.h"
#include "platform/ui/listbox.h"

void mainWindow::RefillListsFromDatabase()
{
    // Emptying the lists drops the selections through their Change handlers.
    codeList->DeleteAllRows();
    descriptionList->DeleteAllRows();
    gameListWindow::instance()->RefillGameList();
}
