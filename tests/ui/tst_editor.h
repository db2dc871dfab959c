#pragma once

// Shared steps of the editor's window tests: a database put into module g
// as a load leaves it, and the user's clicks and keys on the two windows.
#include "database/g.h"
#include "editor/rows.h"
#include "mainwindow/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/bevelbutton.h"
#include "platform/listbox.h"
#include "platform/machine.h"
#include "tests/support/uitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace edtest {

struct Game {
    QString title;
    QString id;
    QString names; // joined by ";"
    QString codes; // lines joined by ",", cheats by "|"
    QString flags; // joined by ","
};

inline void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
}

inline mainWindow* mainWin() { return mainWindow::existing(); }
inline gameListWindow* gameWin() { return gameListWindow::existing(); }

// A control of either window, found by name as a user would find it.
template <typename T>
T* find(const char* name)
{
    if (mainWin())
        if (T* c = mainWin()->findChild<T*>(QString::fromLatin1(name)))
            return c;
    return gameWin() ? gameWin()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
inline ListBox* list(const char* name) { return find<ListBox>(name); }
inline QAbstractButton* button(const char* name) { return find<QAbstractButton>(name); }

// Module g and the lists as a database load leaves them: one gameList row
// per game, the list and "+" enabled, the database's toolbar items enabled.
inline mainWindow* load(const QList<Game>& database)
{
    mainWindow* w = uitest::openMainWindow();
    for (const Game& game : database) {
        g::array_game.append(game.title);
        g::array_id.append(game.id);
        g::array_description.append(game.names);
        g::array_code.append(game.codes);
        g::array_enabled.append(game.flags);
    }
    g::numGames = int(database.size()) - 1;
    g::f = QStringLiteral("/nowhere/cheat.db");
    w->RefillListsFromDatabase();
    gameListWindow* gl = gameListWindow::instance();
    gl->gameList->setEnabled(true);
    gl->addGame->setEnabled(true);
    for (QAction* item : {w->saveDBButton, w->gameListButton, w->updateButton})
        item->setEnabled(true);
    return w;
}

// Two games: "Alpha [US]" with the cheats One (two lines, on), Two (one line,
// off), Three (one line, on), and "Beta [EU]" with one cheat.
inline QList<Game> twoGames()
{
    return {
        {QStringLiteral("Alpha [US]"), QStringLiteral("ULUS-10001"), QStringLiteral("One;Two;Three"),
         QStringLiteral("0x00000001 0x00000011,0x00000002 0x00000022|0x00000003 0x00000033|0x00000004 0x00000044"),
         QStringLiteral("1,0,1")},
        {QStringLiteral("Beta [EU]"), QStringLiteral("ULES-20002"), QStringLiteral("Solo"),
         QStringLiteral("0x0000000B 0x000000BB"), QStringLiteral("0")},
    };
}

inline void clickRow(ListBox* l, int row)
{
    activate(l->window());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

inline void clickBelowRows(ListBox* l)
{
    activate(l->window());
    const QRect last = l->visualItemRect(l->item(l->LastIndex()));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 12));
}

inline void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the toolbar button of a toolbar item, bringing the main window to
// the front as the click does.
inline void clickToolbar(QAction* item)
{
    activate(mainWin());
    auto* bar = mainWin()->findChild<QToolBar*>(QStringLiteral("toolbar"));
    QTest::mouseClick(bar->widgetForAction(item), Qt::LeftButton);
}

// Types into the open cell editor and ends the edit with key.
inline void type(ListBox* l, const QString& text, Qt::Key key = Qt::Key_Return)
{
    QLineEdit* cell = l->ActiveCell();
    QVERIFY2(cell, "no cell is open for editing");
    QTest::keyClicks(cell, text);
    QTest::keyClick(cell, key);
}

inline void escape(ListBox* l)
{
    QLineEdit* cell = l->ActiveCell();
    QVERIFY2(cell, "no cell is open for editing");
    QTest::keyClick(cell, Qt::Key_Escape);
}

inline QString message() { return find<QLabel>("message")->text(); }

// Copies the fixture folder's cheat.db into dir and loads it as Open does.
inline bool loadFixture(const QTemporaryDir& dir, const QString& fixture)
{
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    if (!QFile::copy(QStringLiteral(ZEMBRIN_FIXTURES "/") + fixture + QStringLiteral("/cheat.db"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return uitest::openMainWindow()->LoadDatabase(path);
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves with the toolbar item and compares the file with the fixture's file.
inline void saveAndCompare(const QTemporaryDir& dir, const QString& fixture, const QString& expected)
{
    clickToolbar(mainWin()->findChild<QAction*>(QStringLiteral("saveDBButton")));
    QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("cheat.db"))),
             readAll(QStringLiteral(ZEMBRIN_FIXTURES "/") + fixture + u'/' + expected));
}

} // namespace edtest
