#pragma once

// Shared steps of the editor's window tests: a database put into module g
// as a load leaves it, the two windows' controls found by name, and the
// user's clicks and keys (from uitest).
#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "editor/ui/rows.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "tests/support/uitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace edtest {

using uitest::activate;
using uitest::click;
using uitest::clickBelowRows;
using uitest::clickRow;
using uitest::clickToolbar;
using uitest::escape;
using uitest::message;
using uitest::pasteAndReturn;
using uitest::type;

struct Game {
    QString title;
    QString id;
    QString names; // joined by ";"
    QString codes; // lines joined by ",", cheats by "|"
    QString flags; // joined by ","
};

inline mainWindow* mainWin() { return mainWindow::existing(); }
inline gameListWindow* gameWin() { return gameListWindow::existing(); }

// A control of either window, found by name as a user would find it: the
// first of that name and type, in the main window first.
QObject* findControl(const char* name, const QMetaObject& type);
template <typename T>
T* find(const char* name) { return static_cast<T*>(findControl(name, T::staticMetaObject)); }
inline ListBox* list(const char* name) { return find<ListBox>(name); }
inline QAbstractButton* button(const char* name) { return find<QAbstractButton>(name); }

// The names among these of the controls that are enabled, in the same order.
QStringList enabledControls(const QList<const char*>& names);

// Module g and the lists as a database load leaves them: one gameList row
// per game, the list and "+" enabled, the database's toolbar items enabled.
mainWindow* load(const QList<Game>& database);

// Two games: "Alpha [US]" with the cheats One (two lines, on), Two (one line,
// off), Three (one line, on), and "Beta [EU]" with one cheat.
QList<Game> twoGames();

// Writes a file of one game, "Racer [US]" (ULUS-10001) with the one cheat
// Speed of one line, into dir as cheat.db, loads it as Open does and
// chooses the game and its cheat. The file's path; empty when it did not
// load.
QString loadRacerAndChooseItsCheat(const QTemporaryDir& dir);

// Copies the fixture folder's cheat.db into dir and loads it as Open does.
bool loadFixture(const QTemporaryDir& dir, const QString& fixture);

// Saves with the toolbar item and compares the file with the fixture's file.
void saveAndCompare(const QTemporaryDir& dir, const QString& fixture, const QString& expected);

// Clicks a button of either window, bringing its window to the front as
// the click does.
void press(const char* name);

// What the windows show against what module g holds, with no cell open:
// the arrays in step with each other and the four lists with the arrays.
void verifyInStep();

} // namespace edtest
