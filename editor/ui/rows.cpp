/*
 * Helpers for the editor's one-column ListBoxes. They read rows, and store them through a protect
 * function that may rewrite cells. They also choose a row after a removal, open a cell for
 * in-place editing, and refuse text that cheat.db cannot hold. openCell can keep the cell's text
 * for the handler that later checks the edit, and refuseUnstorable puts such a text back.
 */
#include "editor/ui/rows.h"

#include "database/g.h"
#include "editor/checks.h"
#include "editor/ui/selectall.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"

#include <QLineEdit>

#include <algorithm>

namespace editor {

QStringList rows(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i)
        texts.append(list->Cell(i, 0));
    return texts;
}

QStringList storeRows(ListBox* list, QString (*protect)(QString))
{
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i) {
        const QString shown = list->Cell(i, 0);
        const QString stored = protect(shown);
        // A cell is rewritten only when protect changed its text, so the rows show what is stored.
        if (stored != shown)
            list->SetCell(i, 0, stored);
        texts.append(stored);
    }
    return texts;
}

void selectAfterRemoval(ListBox* list, int r)
{
    // Removing row 3 of 4 leaves LastIndex 2, so row 2 is chosen. With one row or none left, row 0
    // is chosen.
    if (list->LastIndex() > 0)
        list->SetListIndex(std::min(r, list->LastIndex()));
    else
        list->SetListIndex(0);
}

namespace {

void reportTooLong()
{
    mainWindow::instance()->ReportStatus(StatusKind::error, QStringLiteral("Error: This text is too long to edit here."));
}

} // namespace

bool openCell(ListBox* list, int row, QString* keep)
{
    // An out-of-range row opens nothing and gives false.
    if (row < 0 || row > list->LastIndex())
        return false;
    if (!list->CellFits(row)) {
        reportTooLong();
        return false;
    }
    // The text is kept before editing starts, so a refusal can put it back.
    if (keep)
        *keep = list->Cell(row, 0);
    if (!list->EditCell(row, 0))
        return false;
    g::SelectAll(list);
    // The cell editor stops what goes beyond the limit; the user hears why.
    if (QLineEdit* cell = list->ActiveCell())
        QObject::connect(cell, &QLineEdit::inputRejected, cell, reportTooLong);
    return true;
}

QString unstorableText()
{
    return QStringLiteral("Error: This text holds characters that cheat.db cannot store.");
}

bool refuseUnstorable(ListBox* list, int row, const QString& before)
{
    // The text before the edit is passed along, so an unchanged cell passes whatever it holds.
    if (TypedTextStorable(list->Cell(row, 0), before))
        return false;
    mainWindow::instance()->ReportStatus(StatusKind::error, unstorableText());
    list->SetCell(row, 0, before);
    return true;
}

} // namespace editor
