/*
 * Edits the single Game ID cell of the selected game. editGameID_Action opens the cell and keeps
 * its text in g::savedID. gameID_CellAction checks the typed ID and puts savedID back if it is
 * refused. Otherwise it stores the ID in g::array_id and refreshes the region codes.
 */
#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "editor/checks.h"
#include "editor/ui/rows.h"
#include "platform/ui/listbox.h"

void mainWindow::editGameID_Action()
{
    ReportStatus(StatusKind::pending, QStringLiteral("Please edit the Game ID."));
    editor::openCell(gameID, 0, &g::savedID);
}

void mainWindow::gameID_CellAction(int, int)
{
    const QString id = gameID->Cell(0, 0);
    // Left as it was, the ID is not typed anew: nothing to check or store.
    if (id == g::savedID) {
        ReportStatus(StatusKind::success, QStringLiteral("New Game ID and Region Code assigned."));
        return;
    }
    if (editor::refuseUnstorable(gameID, 0, g::savedID))
        return;
    // "ABCD-12345" passes, while "ABCD12345" has no "-", gives one part, and is refused.
    if (!GameIdAccepted(id)) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: The Game ID Format must be in XXXX-XXXXX!"));
        gameID->SetCell(0, 0, g::savedID);
        return;
    }
    // With no game chosen, an accepted ID stays in the cell but is not stored.
    if (g::gameSelected < 0 || g::gameSelected >= g::array_id.size())
        return;
    g::array_id[g::gameSelected] = id;
    ReportStatus(StatusKind::success, QStringLiteral("New Game ID and Region Code assigned."));
    AddRegionCodes();
}
