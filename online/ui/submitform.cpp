#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "editor/checks.h"
#include "editor/ui/rows.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"

#include <QLineEdit>

namespace {

const QString kDefaultValue = QStringLiteral("0x00000000 0x00000000");
constexpr int kMaxValueIndex = 19;

} // namespace

void mainWindow::submit_resetButton_Action()
{
    submit_id->SetCell(0, 0, QStringLiteral("XXXX-00000"));
    submit_title->SetCell(0, 0, QStringLiteral("Untitled Game"));
    submit_description->SetCell(0, 0, QStringLiteral("Untitled Description"));
    submit_values->DeleteAllRows();
    submit_values->AddRow(kDefaultValue);
    submit_veriField->setText(QString());
    ReportStatus(StatusKind::success, QStringLiteral("Submit Cheat form reset."));
}

namespace {

void openOneRowList(mainWindow* window, ListBox* list, const QString& prompt)
{
    window->ReportStatus(StatusKind::pending, prompt);
    // The buttons take no focus, so an edit may still be open in another
    // list. It ends here, before savedID changes, so that a refused game ID
    // gets its own text back and not this list's.
    list->setFocus();
    editor::openCell(list, 0, &g::savedID);
}

} // namespace

void mainWindow::submit_editID_Action()
{
    openOneRowList(this, submit_id, QStringLiteral("Please edit the Game ID."));
}

void mainWindow::submit_editTitle_Action()
{
    openOneRowList(this, submit_title, QStringLiteral("Please edit the Game Title."));
}

void mainWindow::submit_editDescription_Action()
{
    openOneRowList(this, submit_description, QStringLiteral("Please edit the Code Description."));
}

void mainWindow::submit_id_CellAction(int, int)
{
    // The form's texts go to the server for its cheat.db: they pass the same
    // check as the Cheat Editor's.
    if (editor::refuseUnstorable(submit_id, 0, g::savedID))
        return;
    if (GameIdAccepted(submit_id->Cell(0, 0))) {
        ReportStatus(StatusKind::success, QStringLiteral("New Game ID and Region Code assigned."));
        return;
    }
    ReportStatus(StatusKind::error, QStringLiteral("Error: The Game ID Format must be in XXXX-XXXXX!"));
    submit_id->SetCell(0, 0, g::savedID);
}

// A title or cheat name is taken as typed, but for what cheat.db cannot hold.
void mainWindow::submit_title_CellAction(int, int)
{
    editor::refuseUnstorable(submit_title, 0, g::savedID);
}

void mainWindow::submit_description_CellAction(int, int)
{
    editor::refuseUnstorable(submit_description, 0, g::savedID);
}

void mainWindow::submit_values_Change()
{
    const int row = submit_values->ListIndex();
    if (row >= 0)
        g::savedCode = submit_values->Cell(row, 0);
    submit_removeValue->setEnabled(row >= 0);
    submit_editValue->setEnabled(row >= 0);
}

void mainWindow::submit_values_CellAction(int, int)
{
    const int row = submit_values->ListIndex();
    if (editor::refuseUnstorable(submit_values, row, g::savedCode))
        return;
    if (CodeLineAccepted(submit_values->Cell(row, 0))) {
        // A later refusal puts back this accepted text, not an older one.
        g::savedCode = submit_values->Cell(row, 0);
        ReportStatus(StatusKind::success, QStringLiteral("Value edit complete."));
        return;
    }
    ReportStatus(StatusKind::error, QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
    submit_values->SetCell(row, 0, g::savedCode);
}

void mainWindow::submit_addValue_Action()
{
    if (submit_values->LastIndex() >= kMaxValueIndex) {
        ReportStatus(StatusKind::error, QStringLiteral("Only 20 values can be used per code."));
        return;
    }
    submit_values->AddRow(kDefaultValue);
    submit_values->SetListIndex(submit_values->LastIndex());
    ReportStatus(StatusKind::pending, QStringLiteral("Value added... Edit address and value please."));
    editor::openCell(submit_values, submit_values->ListIndex());
}

void mainWindow::submit_removeValue_Action()
{
    if (submit_values->ListCount() < 2) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: You must have at least 1 value for the description!"));
        return;
    }
    const int row = submit_values->ListIndex();
    submit_values->RemoveRow(row);
    // The row that followed the removed one; the new last row when the last
    // row went.
    if (submit_values->LastIndex() > 0)
        submit_values->SetListIndex(qMin(row, submit_values->LastIndex()));
    else
        submit_values->SetListIndex(0);
    ReportStatus(StatusKind::success, QStringLiteral("Value removed from code."));
}

void mainWindow::submit_editValue_Action()
{
    ReportStatus(StatusKind::pending, QStringLiteral("Please edit the Value."));
    // The kept text is shared with the Cheat Editor's code lines: take this
    // row's own, whatever was chosen there since.
    editor::openCell(submit_values, submit_values->ListIndex(), &g::savedCode);
}
