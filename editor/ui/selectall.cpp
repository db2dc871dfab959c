#include "editor/ui/selectall.h"

#include "platform/ui/listbox.h"

#include <QLineEdit>

namespace g {

void SelectAll(ListBox* list)
{
    QLineEdit* editor = list ? list->ActiveCell() : nullptr;
    if (!editor)
        return;
    // The whole text of the opened cell, so the first key typed replaces it.
    editor->setSelection(0, editor->text().length());
}

} // namespace g
