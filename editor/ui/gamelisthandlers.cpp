/*
 * Handlers of the game list window, which drive the main window's Cheat Editor controls through
 * mainWindow::instance(). Choosing a game records g::gameSelected and fills the ID cell and the
 * cheat names. Losing the choice clears and disables the editor. Adding and removing games go
 * through the gamedata helpers, in step with the list rows, so row i stays game i. GameListDisplay
 * shows or hides the window and fills its list the first time it appears.
 */
#include "editor/ui/gamelistwindow.h"

#include "database/g.h"
#include "database/packing.h"
#include "editor/gamedata.h"
#include "editor/ui/rows.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include <initializer_list>

namespace {

// Disables the Cheat Editor tab, editGameID too when withGameIdEdit, and
// then the game buttons that need a chosen game.
void disableCheatEditor(mainWindow* w, gameListWindow* games, bool withGameIdEdit)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             w->gameID, w->descriptionList, w->codeList, w->codeEnabled, w->addCode, w->removeCode,
             w->editCode, w->addDescription, w->removeDescription, w->editDescription})
        control->setEnabled(false);
    if (withGameIdEdit)
        w->editGameID->setEnabled(false);
    games->removeGame->setEnabled(false);
    games->editGame->setEnabled(false);
}

} // namespace

void gameListWindow::gameList_Change()
{
    mainWindow* w = mainWindow::instance();
    const int r = gameList->ListIndex();
    // A click on the game already chosen changes nothing, so its cheat and line selection stay as
    // they are.
    if (r > -1 && r != g::gameSelected) {
        w->descriptionList->DeleteAllRows();
        w->codeList->DeleteAllRows();
        w->gameID->DeleteAllRows();
        w->gameID->setEnabled(true);
        w->descriptionList->setEnabled(true);
        w->addDescription->setEnabled(true);
        w->gameID->AddRow(g::array_id.value(r));
        g::gameSelected = r;
        w->editGameID->setEnabled(true);
        removeGame->setEnabled(true);
        editGame->setEnabled(true);
        w->currentGame->setText(gameList->Text());
        // A game without cheats gives one empty name, which shows as one empty row.
        g::tempDesc = g::split(g::array_description.value(r), g::kNameSep);
        for (const QString& name : std::as_const(g::tempDesc))
            w->descriptionList->AddRow(name);
    } else if (r == -1) {
        // No row is chosen, so the editor forgets the game and turns off every control that needs
        // one, editGameID included.
        g::gameSelected = -1;
        w->descriptionList->DeleteAllRows();
        w->codeList->DeleteAllRows();
        w->gameID->DeleteAllRows();
        w->currentGame->setText(QString());
        disableCheatEditor(w, this, true);
    }
}

void gameListWindow::gameList_CellAction(int, int)
{
    const int s = gameList->ListIndex();
    if (s < 0 || s >= g::array_game.size())
        return;
    // The text before the edit is the stored title. An unstorable title is put back and nothing
    // else runs.
    if (editor::refuseUnstorable(gameList, s, g::array_game.at(s)))
        return;
    mainWindow* w = mainWindow::instance();
    g::array_game[s] = gameList->Cell(s);
    w->currentGame->setText(gameList->Cell(s));
    // These run after the new title is stored, so they see it.
    w->GetInfo();
    w->AddRegionCodes();
    w->ReportStatus(StatusKind::success, QStringLiteral("Game name edit complete."));
}

void gameListWindow::gameList_GotFocus()
{
    mainWindow* w = mainWindow::instance();
    w->sortButton->setEnabled(true);
    w->sortButton->setText(QStringLiteral("Sort Games"));
    g::listFocus = QStringLiteral("Games");
}

void gameListWindow::gameList_LostFocus()
{
    mainWindow::instance()->sortButton->setEnabled(false);
    g::listFocus = QStringLiteral("None");
}

void gameListWindow::addGame_Action()
{
    // The empty row matches the empty title that AppendNewGame gives the new game, so both sit at
    // the last index.
    gameList->AddRow(QString());
    g::AppendNewGame();
    mainWindow::instance()->ReportStatus(StatusKind::pending, QStringLiteral("Game added... Edit name please."));
    gameList->SetListIndex(gameList->LastIndex());
    editor::openCell(gameList, gameList->ListIndex());
}

void gameListWindow::removeGame_Action()
{
    mainWindow* w = mainWindow::instance();
    // At zero the removal is refused with an error.
    if (g::numGames > 0) {
        const int s = gameList->ListIndex();
        // An index that is no game, such as -1 with no row chosen, leaves everything as it is.
        if (!g::RemoveGameAt(s))
            return;
        w->descriptionList->DeleteAllRows();
        w->codeList->DeleteAllRows();
        // The ID cell is emptied rather than removed, so gameID keeps its one row.
        w->gameID->SetCell(0, 0, QString());
        w->currentGame->setText(QString());
        // editGameID follows when the row goes and no game is chosen.
        disableCheatEditor(w, this, false);
        // The row goes after the arrays have shrunk, so row and game indices match again.
        gameList->RemoveRow(s);
        w->ReportStatus(StatusKind::success, QStringLiteral("Game removed."));
    } else {
        w->ReportStatus(StatusKind::error, QStringLiteral("You must have at least 1 game in the Cheat.db File!"));
    }
}

void gameListWindow::editGame_Action()
{
    // The pending message appears only when a cell editor actually opened.
    if (editor::openCell(gameList, gameList->ListIndex()))
        mainWindow::instance()->ReportStatus(StatusKind::pending, QStringLiteral("Please edit the Game Name."));
}

void mainWindow::GameListDisplay()
{
    gameListWindow* w = gameListWindow::instance();
    if (!w->isVisible()) {
        w->show();
        // The list is filled only while it is empty, so later shows keep their rows. A stored
        // choice is selected again, and remove and edit are turned back on with it.
        if (w->gameList->ListCount() == 0) {
            w->gameList->setEnabled(true);
            w->RefillGameList();
            if (g::gameSelected > -1) {
                w->gameList->SetListIndex(g::gameSelected);
                w->removeGame->setEnabled(true);
                w->editGame->setEnabled(true);
            }
            w->addGame->setEnabled(true);
        }
        ReportStatus(StatusKind::success, QStringLiteral("Displaying Game List."));
    } else {
        w->hide();
        ReportStatus(StatusKind::success, QStringLiteral("Hiding Game List."));
    }
}

void mainWindow::gameListButton_Action()
{
    GameListDisplay();
}

bool mainWindow::_menu_gamelist_Action()
{
    GameListDisplay();
    // Gives false after showing or hiding the window.
    return false;
}
