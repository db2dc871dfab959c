/*
 * Handles the main window's cheat-name list and its enabled box for the game in g::gameSelected.
 * Choosing a cheat fills the code list from the game's joined code text and sets the box from the
 * cheat's flag. Editing, adding and removing cheats write back into g::array_description,
 * g::array_code and g::array_enabled. The handlers share scratch globals that
 * descriptionList_Change fills when a cheat is chosen: tempSplit holds the game's code texts split
 * at kCheatSep, tempEnabled its flags and codeSelected the chosen row. Removal and the enabled box
 * rely on those globals.
 */
#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/packing.h"
#include "editor/gamedata.h"
#include "editor/ui/rows.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>

void mainWindow::descriptionList_Change()
{
    codeList->DeleteAllRows();
    codeList->setEnabled(true);
    // Picking another cheat leaves no code line chosen.
    codeList->SetListIndex(-1);
    g::codeSelected = descriptionList->ListIndex();
    if (g::codeSelected >= 0) {
        // With three cheats joined by kCheatSep and codeSelected 1, tempSplit gets three entries
        // and tempCode gets the second one's lines, split at kLineSep. value() yields an empty
        // string when the index is out of range.
        g::tempSplit = g::split(g::array_code.value(g::gameSelected), g::kCheatSep);
        g::tempCode = g::split(g::tempSplit.value(g::codeSelected), g::kLineSep);
        for (const QString& line : std::as_const(g::tempCode))
            codeList->AddRow(line);
        g::tempEnabled = g::split(g::array_enabled.value(g::gameSelected), g::kFlagSep);
        {
            // Showing the stored flag is not a click on the box.
            const QSignalBlocker quiet(codeEnabled);
            codeEnabled->setChecked(g::tempEnabled.value(g::codeSelected) == QStringLiteral("1"));
        }
        removeDescription->setEnabled(true);
        editDescription->setEnabled(true);
        codeEnabled->setEnabled(true);
        addCode->setEnabled(true);
    } else {
        removeDescription->setEnabled(false);
        editDescription->setEnabled(false);
        codeList->setEnabled(false);
        codeList->DeleteAllRows();
        addCode->setEnabled(false);
        removeCode->setEnabled(false);
        editCode->setEnabled(false);
        codeEnabled->setEnabled(false);
    }
}

void mainWindow::descriptionList_CellAction(int, int)
{
    // Without a valid game there is no names text to write into.
    if (g::gameSelected < 0 || g::gameSelected >= g::array_description.size())
        return;
    const int k = descriptionList->ListIndex();
    // The text before the edit is row k's name as split from the stored names. An unstorable edit
    // is put back to it and nothing is stored.
    if (editor::refuseUnstorable(descriptionList, k,
                                 g::split(g::array_description.at(g::gameSelected), g::kNameSep).value(k)))
        return;
    // A separator typed into a name would split it into two cheats.
    g::tempDesc = editor::storeRows(descriptionList, g::protectName);
    // All rows are rejoined, not only row k, so the stored names follow the list row for row.
    g::array_description[g::gameSelected] = g::join(g::tempDesc, g::kNameSep);
    ReportStatus(StatusKind::success, QStringLiteral("Code edit complete."));
    GetInfo();
}

void mainWindow::descriptionList_GotFocus()
{
    sortButton->setEnabled(true);
    sortButton->setText(QStringLiteral("Sort Codes"));
    // The shared sort button now names the code list, and listFocus records the same choice.
    g::listFocus = QStringLiteral("Codes");
}

void mainWindow::descriptionList_LostFocus()
{
    sortButton->setEnabled(false);
    g::listFocus = QStringLiteral("None");
}

void mainWindow::addDescription_Action()
{
    // This has to be read before AppendNewCheat fills the three empty texts.
    const bool none = g::HasNoCheats(g::gameSelected);
    if (!g::AppendNewCheat(g::gameSelected))
        return;
    // The one empty row of a game without cheats is no cheat: the new
    // cheat comes alone.
    if (none)
        descriptionList->DeleteAllRows();
    descriptionList->AddRow(g::kNewCheatName);
    // The new row is chosen and opened for naming.
    descriptionList->SetListIndex(descriptionList->LastIndex());
    ReportStatus(StatusKind::pending, QStringLiteral("Code added... Edit name please."));
    editor::openCell(descriptionList, descriptionList->ListIndex());
}

void mainWindow::removeDescription_Action()
{
    // A game keeps at least one cheat, so with one row or none the removal is refused.
    if (descriptionList->ListCount() < 2) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: You must have at least 1 code for this game!"));
        return;
    }
    const int r = descriptionList->ListIndex();
    const int s = g::gameSelected;
    if (r < 0 || s < 0 || s >= g::array_description.size() || s >= g::array_code.size()
        || s >= g::array_enabled.size())
        return;
    // Text() is read before the row goes, so the message names the removed cheat.
    ReportStatus(StatusKind::success, QStringLiteral("Code '") + g::unprotectName(descriptionList->Text()) + QStringLiteral("' removed."));
    // The code texts come from tempSplit and the flags from a fresh split. Removing row 1 of names
    // A, B, C leaves A and C, with code texts and flags 0 and 2 kept.
    if (r < g::tempSplit.size())
        g::tempSplit.removeAt(r);
    descriptionList->RemoveRow(r);
    g::array_description[s] = g::join(editor::rows(descriptionList), g::kNameSep);
    g::array_code[s] = g::join(g::tempSplit, g::kCheatSep);
    QStringList flags = g::split(g::array_enabled.at(s), g::kFlagSep);
    if (r < flags.size())
        flags.removeAt(r);
    g::array_enabled[s] = g::join(flags, g::kFlagSep);
    // Another row is chosen, because the removed one held the selection.
    editor::selectAfterRemoval(descriptionList, r);
}

void mainWindow::editDescription_Action()
{
    ReportStatus(StatusKind::pending, QStringLiteral("Please edit the code."));
    editor::openCell(descriptionList, descriptionList->ListIndex());
}

void mainWindow::codeEnabled_Action()
{
    // codeSelected is the row descriptionList_Change last showed. Only its flag changes, and the
    // whole flag text is rejoined.
    const int k = g::codeSelected;
    if (k < 0 || k >= g::tempEnabled.size() || g::gameSelected < 0 || g::gameSelected >= g::array_enabled.size())
        return;
    g::tempEnabled[k] = codeEnabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    g::array_enabled[g::gameSelected] = g::join(g::tempEnabled, g::kFlagSep);
}
