#pragma once

// Shared steps of the window tests.
#include <QString>

class mainWindow;
class QWidget;

namespace uitest {

// Closes every window of the program, resets module g and the machine seams,
// and empties Qt's test preferences folder.
void resetAll();

// A fresh main window, opened as at start-up, shown and active.
mainWindow* openMainWindow();

// Saves a picture of the widget's window under build/screens/<name>.png.
void screenshot(QWidget* widget, const QString& name);

} // namespace uitest
