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
    static ListBox* Owner();
    static void SetOwner(ListBox* list);

    // While one lives, the list's cell editor is closing: the toolkit hands
    // the focus back to that list, which is not the user choosing it.
    class Closing {
    public:
        explicit Closing(ListBox* list);
        ~Closing();
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;

    private:
        ListBox* previous_;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // The one watch of the application, installed on first use.
    static FocusWatch* watch();

    QPointer<ListBox> owner_;
    ListBox* closingEditorOf_ = nullptr;
    bool passedOn_ = false;
};
