#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/endprogram.h"
#include "platform/ui/focuswatch.h"
#include "platform/ui/listbox.h"
#include "platform/ui/pastecut.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

// The Edit menu acts where the program holds the focus, in either window:
// on the list whose focus handler ran last (the one the sort item speaks
// of), on its open cell while one is being edited, or on the text field
// that has the focus when no list holds it. A window brought to the front
// hands Qt's focus back to one of its own widgets without choosing it.
QLineEdit* focusedText()
{
    if (const ListBox* list = FocusWatch::Owner())
        return list->ActiveCell();
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Copy serves the list itself too: its selected row, as the row shows.
ListBox* focusedList()
{
    ListBox* list = FocusWatch::Owner();
    return list && !list->ActiveCell() ? list : nullptr;
}

template <typename Edit>
void bindEditItem(mainWindow* window, QAction* item, Edit edit)
{
    QObject::connect(item, &QAction::triggered, window, [edit] {
        if (QLineEdit* text = focusedText())
            edit(text);
    });
}

} // namespace

void mainWindow::AddMenuHandlers()
{
    auto bind = [this](QAction* item, bool (mainWindow::*handler)()) {
        item->setProperty("handlerBound", true);
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    bind(menu_update(), &mainWindow::_menu_update_Action);
    bind(menu_gamelist(), &mainWindow::_menu_gamelist_Action);
    bind(menu_open(), &mainWindow::_menu_open_Action);
    bind(menu_preferences(), &mainWindow::_menu_preferences_Action);
    bind(menu_pspprefs(), &mainWindow::_menu_pspprefs_Action);
    bind(menu_quit(), &mainWindow::_menu_quit_Action);
    bind(menu_save(), &mainWindow::_menu_save_Action);

    bindEditItem(this, EditUndo(), [](QLineEdit* t) { t->undo(); });
    bindEditItem(this, EditCut(), [](QLineEdit* t) { t->cut(); });
    bindEditItem(this, EditCopy(), [](QLineEdit* t) { t->copy(); });
    connect(EditCopy(), &QAction::triggered, this, [] {
        if (ListBox* list = focusedList())
            list->Copy();
    });
    bindEditItem(this, EditPaste(), [](QLineEdit* t) { platform::paste(t); });
    bindEditItem(this, EditClear(), [](QLineEdit* t) {
        if (t->hasSelectedText())
            t->del();
    });
    bindEditItem(this, EditSelectAll(), [](QLineEdit* t) { t->selectAll(); });

    // Before a menu opens: disable, run the enabling rule, then enable what
    // enables itself.
    for (QMenu* menu : mainMenuBar::instance()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &mainWindow::EnableMenuItems);
    // The shortcuts follow the items' enabled state, so keep it current
    // while no menu is open as well.
    connect(qApp, &QApplication::focusChanged, this, &mainWindow::EnableMenuItems);
    EnableMenuItems();
}

void mainWindow::EnableMenuItems()
{
    const bool open = !g::f.isEmpty();
    menu_save()->setEnabled(open);
    menu_gamelist()->setEnabled(open);
    menu_update()->setEnabled(open);

    for (QAction* item : {menu_open(), menu_preferences(), menu_pspprefs(), menu_quit()})
        item->setEnabled(true);

    QLineEdit* text = focusedText();
    const bool editable = text && !text->isReadOnly();
    for (QAction* item : {EditUndo(), EditCut(), EditCopy(), EditPaste(), EditClear(), EditSelectAll()})
        item->setEnabled(editable);
    if (const ListBox* list = focusedList(); list && list->ListIndex() >= 0)
        EditCopy()->setEnabled(true);
}

bool mainWindow::_menu_quit_Action()
{
    platform::endProgram(platform::EndBy::leavingLoop);
    return false;
}
