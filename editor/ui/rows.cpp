#include "editor/ui/rows.h"

#include "database/g.h"
#include "editor/checks.h"
#include "editor/ui/selectall.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/listbox.h"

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
        if (stored != shown)
            list->SetCell(i, 0, stored);
        texts.append(stored);
    }
    return texts;
}

void selectAfterRemoval(ListBox* list, int r)
{
    if (list->LastIndex() > 0)
        list->SetListIndex(std::min(r, list->LastIndex()));
    else
        list->SetListIndex(0);
}

void openCell(ListBox* list, int row)
{
    if (row < 0 || row > list->LastIndex())
        return;
    list->EditCell(row, 0);
    g::SelectAll(list);
}

QString unstorableText()
{
    return QStringLiteral("Error: This text holds characters that cheat.db cannot store.");
}

bool refuseUnstorable(ListBox* list, int row, const QString& before)
{
    if (TypedTextStorable(list->Cell(row, 0), before))
        return false;
    mainWindow::instance()->ReportStatus(StatusKind::error, unstorableText());
    list->SetCell(row, 0, before);
    return true;
}

} // namespace editor
