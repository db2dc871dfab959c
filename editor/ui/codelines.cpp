#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/packing.h"
#include "editor/checks.h"
#include "editor/gamedata.h"
#include "editor/ui/rows.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"

namespace {

// The selected cheat's lines as the rows show them, into its element of
// tempSplit and from there into the game's code text. False when the
// selected game or cheat has no element to write.
bool storeCodeRows(mainWindow* w)
{
    const int k = w->descriptionList->ListIndex();
    const int s = g::gameSelected;
    if (k < 0 || k >= g::tempSplit.size() || s < 0 || s >= g::array_code.size())
        return false;
    // A separator typed into a line would make it two lines or two cheats.
    g::tempSplit[k] = g::joinCodeLines(editor::storeRows(w->codeList, g::protectCodeLine));
    g::array_code[s] = g::join(g::tempSplit, g::kCheatSep);
    // A lone empty line is held apart from no line at all; the rows hold
    // the lines as a later choice of this cheat shows them.
    const QStringList lines = g::split(g::tempSplit.at(k), g::kLineSep);
    for (int i = 0; i < lines.size(); ++i) {
        if (w->codeList->Cell(i, 0) != lines.at(i))
            w->codeList->SetCell(i, 0, lines.at(i));
    }
    return true;
}

} // namespace

void mainWindow::codeList_Change()
{
    if (codeList->ListIndex() > -1) {
        g::savedCode = codeList->Text();
        removeCode->setEnabled(true);
        editCode->setEnabled(true);
    } else {
        removeCode->setEnabled(false);
        editCode->setEnabled(false);
    }
}

void mainWindow::codeList_CellAction(int, int)
{
    const int row = codeList->ListIndex();
    // Left as it was, the line is not typed anew: nothing to check or store.
    if (codeList->Cell(row, 0) == g::savedCode) {
        ReportStatus(StatusKind::success, QStringLiteral("Value edit complete."));
        return;
    }
    if (editor::refuseUnstorable(codeList, row, g::savedCode))
        return;
    if (!CodeLineAccepted(codeList->Cell(row, 0))) {
        ReportStatus(StatusKind::error, QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
        codeList->SetCell(row, 0, g::savedCode);
        return;
    }
    if (!storeCodeRows(this))
        return;
    // The accepted line is what a later refusal puts back.
    g::savedCode = codeList->Cell(row, 0);
    ReportStatus(StatusKind::success, QStringLiteral("Value edit complete."));
}

void mainWindow::addCode_Action()
{
    const int k = descriptionList->ListIndex();
    if (k < 0 || k >= g::tempSplit.size())
        return;
    // The one empty row of a cheat without lines is no line: the new line
    // comes alone.
    if (g::tempSplit.at(k).isEmpty())
        codeList->DeleteAllRows();
    codeList->AddRow(g::kNewCodeLine);
    // Stored at once: the edit that follows may leave it as it is.
    storeCodeRows(this);
    codeList->SetListIndex(codeList->LastIndex());
    ReportStatus(StatusKind::pending, QStringLiteral("Value added... Edit name please."));
    editor::openCell(codeList, codeList->ListIndex());
}

void mainWindow::removeCode_Action()
{
    if (codeList->ListCount() < 2) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: You must have at least 1 value for this description!"));
        return;
    }
    const int r = codeList->ListIndex();
    if (r < 0)
        return;
    codeList->RemoveRow(r);
    storeCodeRows(this);
    editor::selectAfterRemoval(codeList, r);
    ReportStatus(StatusKind::success, QStringLiteral("Value removed from code '")
                     + g::unprotectName(descriptionList->Cell(descriptionList->ListIndex(), 0)) + QStringLiteral("'"));
}

void mainWindow::editCode_Action()
{
    ReportStatus(StatusKind::pending, QStringLiteral("Please edit the Value."));
    // The form on the Submit Cheat tab keeps its kept text in the same
    // global: a refusal must put back this line, not a value of the form.
    editor::openCell(codeList, codeList->ListIndex(), &g::savedCode);
}
