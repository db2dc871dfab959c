#pragma once

// Shared steps of the window tests.
#include <QString>

class mainWindow;
class QWidget;

namespace uitest {

// Closes and deletes every window of the program (every top-level widget
// but the menu bar and its menus), resets module g and the machine seams,
// and removes Qt's test preferences folder. Call it before a test creates
// its windows, never while the test holds a window on the stack.
void resetAll();

// A fresh main window, opened as at start-up, shown and active.
mainWindow* openMainWindow();

// Saves a picture of the widget's window under build/screens/<name>.png.
void screenshot(QWidget* widget, const QString& name);

} // namespace uitest
