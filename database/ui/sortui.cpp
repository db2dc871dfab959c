#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/packing.h"
#include "database/sort.h"
#include "editor/ui/gamelistwindow.h"
#include "platform/ui/listbox.h"

void mainWindow::sortButton_Action()
{
    SortSelection();
}

void mainWindow::SortSelection()
{
    // A title or name still being typed is stored before the records move;
    // emptying a list would drop it.
    ListBox::EndOpenEdits();
    if (g::listFocus == QStringLiteral("Games")) {
        g::SortGames();
        // Emptying the list drops the game selection and clears the editor.
        gameListWindow::instance()->RefillGameList();
        ReportStatus(StatusKind::success, QStringLiteral("Game List sort complete!"));
    } else if (g::listFocus == QStringLiteral("Codes")) {
        const int s = g::gameSelected;
        if (!g::SortCheats(s))
            return;
        descriptionList->DeleteAllRows();
        for (const QString& name : g::split(g::array_description.at(s), g::kNameSep))
            descriptionList->AddRow(name);
        ReportStatus(StatusKind::success, QStringLiteral("Code List sort complete!"));
    }
}
