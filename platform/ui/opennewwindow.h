#pragma once

// The steps by which a new window opens, in the order every window that
// has them takes: its frame, its controls, shown, its menu commands, then
// what it shows. The window is in its accessor's slot before the first
// step, so whatever the steps set off finds it there.
#include <QPointer>

template <class Window>
Window* openNewWindow(QPointer<Window>& slot, Window* window)
{
    slot = window;
    window->Layout();
    window->CreateControls();
    window->show();
    window->AddMenuHandlers();
    window->Open();
    return slot;
}
