#pragma once

// How the main window and the settings windows open: their frame, their
// controls, shown, their menu commands, then what they show. The window is
// in its accessor's slot before the first step, so whatever the steps set
// off finds it there. (The Game List window, which has no Open and follows
// the main window, opens in steps of its own: gameListWindow::instance.)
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
