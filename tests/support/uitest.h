#pragma once

// Shared steps of the window tests.
#include <QString>
#include <QStringList>

class ListBox;
class Preferences;
class QAction;
class QCheckBox;
class QTemporaryDir;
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

// Writes bytes into dir as cheat.db and loads that file in the main window,
// opened as at start-up. The file's path; empty when it could not be written
// or did not load.
QString loadFromDisk(const QTemporaryDir& dir, const QByteArray& bytes);

// Saves a picture of the widget's window under build/screens/<name>.png.
void screenshot(QWidget* widget, const QString& name);

// Shows the window and brings it to the front; false when it did not
// become the active window.
bool activate(QWidget* window);

// The user's clicks. A click on a list first brings its window to the
// front and scrolls the row into view, as the user would; a click below
// the rows lands in the list's empty part; a check box is clicked on its
// square.
void click(QWidget* widget);
void clickRow(ListBox* list, int row);
void clickBelowRows(ListBox* list);
void clickBox(QCheckBox* box);

// Clicks the toolbar button of a toolbar item, bringing the main window to
// the front as the click does.
void clickToolbar(QAction* item);

// Types into the open cell editor (its whole text is selected, so the
// text replaces it) and ends the edit with key. Without an open cell the
// test fails and nothing is typed.
bool type(ListBox* list, const QString& text, Qt::Key key = Qt::Key_Return);

// Pastes text through the clipboard over the whole text of the open cell, as
// Edit > Paste or the paste key would, and ends the edit with Return. False
// without an open cell.
bool pasteAndReturn(ListBox* list, const QString& text);

// Ends the edit of the open cell with Escape.
void escape(ListBox* list);

// The texts of a list's rows, in order.
QStringList rows(const ListBox* list);

// The main window's status text.
QString message();

// Fails the test unless the status line holds report whole and can be read
// whole: it paints, within its width, the report's first word and all from
// its first digit (a count) on, and a hover shows the whole report wherever
// the paint shows less.
void compareCountInSight(const QString& report);

// The tooltip a hover over widget shows, empty for none.
QString hoverToolTip(QWidget* widget);

// The preferences file in the test's preferences folder.
QString preferencesFile();

// The backup copy of the database in the test's preferences folder.
QString backupCopy();

// Opens the Preferences window from its menu item.
Preferences* openPreferences();

} // namespace uitest
