#pragma once

// Which ListBox holds the keyboard focus, as the program sees it: the
// toolkit's focus moves also where the user did not choose another list.
#include <QObject>
#include <QPointer>

class ListBox;

// Follows the keyboard focus through the whole program. A window coming to
// the front hands the focus back to the widget it had there; that is not
// the user moving to another control, so it changes nothing (a click on the
// main window's toolbar must not take the focus from the game list) unless
// no list holds it. A click into a list of a window in the background claims
// it in the list's own mouse handling.
class FocusWatch : public QObject {
public:
    // Watches the application from the first call on.
    static void Install();

    // The one list that holds the keyboard focus, as the program sees it.
    static QPointer<ListBox> owner;
    // The list whose cell editor is closing: the toolkit hands the focus
    // back to it, which is not the user choosing that list.
    static ListBox* closingEditorOf;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool passedOn_ = false;
};
