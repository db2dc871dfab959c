/*
 * Helpers for the editor's window tests that act on the main and game-list windows through their
 * named controls and check the windows against module g. load fills g's parallel arrays directly
 * and refreshes the lists, while loadFixture and loadRacerAndChooseItsCheat go through a real file
 * load. verifyInStep compares every list with the arrays, so a test can call it after each step
 * that changes either.
 */
#include "tests/support/editortest.h"

#include "database/packing.h"
#include "tests/support/testfiles.h"

#include <QFile>

namespace edtest {

QObject* findControl(const char* name, const QMetaObject& type)
{
    const QString objectName = QString::fromLatin1(name);
    // The main window is searched before the game-list window, and a window that is not open is
    // skipped.
    for (QWidget* window : {static_cast<QWidget*>(mainWin()), static_cast<QWidget*>(gameWin())}) {
        if (!window)
            continue;
        for (QObject* control : window->findChildren<QObject*>(objectName)) {
            // QMetaObject::cast gives null unless the object inherits type, so a control of the
            // same name but another type is passed over.
            if (type.cast(control))
                return control;
        }
    }
    return nullptr;
}

QStringList enabledControls(const QList<const char*>& names)
{
    QStringList on;
    for (const char* name : names) {
        // find gives null for an unknown name, so every name must belong to a QWidget in one of
        // the windows.
        if (find<QWidget>(name)->isEnabled())
            on.append(QString::fromLatin1(name));
    }
    return on;
}

mainWindow* load(const QList<Game>& database)
{
    mainWindow* w = uitest::openMainWindow();
    for (const Game& game : database) {
        g::array_game.append(game.title);
        g::array_id.append(game.id);
        g::array_description.append(game.names);
        g::array_code.append(game.codes);
        g::array_enabled.append(game.flags);
    }
    // numGames holds the last index, not the count: two games give 1, and an empty list gives -1.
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

QList<Game> twoGames()
{
    // In Alpha's codes "," separates the lines of a cheat and "|" separates cheats, so One has two
    // lines and Two and Three have one each; the flags "1,0,1" match the three names.
    return {
        {QStringLiteral("Alpha [US]"), QStringLiteral("ULUS-10001"), QStringLiteral("One;Two;Three"),
         QStringLiteral("0x00000001 0x00000011,0x00000002 0x00000022|0x00000003 0x00000033|0x00000004 0x00000044"),
         QStringLiteral("1,0,1")},
        {QStringLiteral("Beta [EU]"), QStringLiteral("ULES-20002"), QStringLiteral("Solo"),
         QStringLiteral("0x0000000B 0x000000BB"), QStringLiteral("0")},
    };
}

QString loadRacerAndChooseItsCheat(const QTemporaryDir& dir)
{
    const QString path = uitest::loadFromDisk(
        dir, "_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Speed\r\n_L 0x00000001 0x00000002\r\n\r\n");
    if (!path.isEmpty()) {
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
    }
    return path;
}

bool loadFixture(const QTemporaryDir& dir, const QString& fixture)
{
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    if (!QFile::copy(testfiles::fixturePath(fixture + QStringLiteral("/cheat.db")), path))
        return false;
    // QFile::copy carries over the fixture's permissions, which may be read-only; owner read and
    // write lets the save overwrite the copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return uitest::openMainWindow()->LoadDatabase(path);
}

void saveAndCompare(const QTemporaryDir& dir, const QString& fixture, const QString& expected)
{
    clickToolbar(mainWin()->findChild<QAction*>(QStringLiteral("saveDBButton")));
    // The exact message text is part of the check, and a failed QCOMPARE returns before the bytes
    // are compared.
    QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
    QCOMPARE(testfiles::readBytes(dir.filePath(QStringLiteral("cheat.db"))),
             testfiles::readBytes(testfiles::fixturePath(fixture + u'/' + expected)));
}

void press(const char* name)
{
    QAbstractButton* b = button(name);
    activate(b->window());
    QTest::mouseClick(b, Qt::LeftButton);
}

void verifyInStep()
{
    // Each of the four lists must have no active cell, and its name is the failure message.
    for (const char* name : {"gameList", "gameID", "descriptionList", "codeList"})
        QVERIFY2(!list(name)->ActiveCell(), name);
    // numGames is the last index, so the count is one more.
    const int games = g::numGames + 1;
    for (const QStringList* array : {&g::array_game, &g::array_id, &g::array_description, &g::array_code,
                                     &g::array_enabled})
        QCOMPARE(array->size(), games);
    for (int i = 0; i < games; ++i) {
        // Each game's names, cheats and flags must split into the same number of parts, one per
        // cheat.
        const qsizetype cheats = g::split(g::array_description.at(i), g::kNameSep).size();
        QCOMPARE(g::split(g::array_code.at(i), g::kCheatSep).size(), cheats);
        QCOMPARE(g::split(g::array_enabled.at(i), g::kFlagSep).size(), cheats);
    }
    QCOMPARE(editor::rows(list("gameList")), g::array_game);
    QCOMPARE(list("gameList")->ListIndex(), g::gameSelected);
    const int s = g::gameSelected;
    // With no game selected, the three lists that depend on the selection must all be empty.
    if (s < 0) {
        QCOMPARE(list("gameID")->ListCount(), 0);
        QCOMPARE(list("descriptionList")->ListCount(), 0);
        QCOMPARE(list("codeList")->ListCount(), 0);
        return;
    }
    // gameID shows the selected game's id as its only row.
    QCOMPARE(editor::rows(list("gameID")), QStringList{g::array_id.at(s)});
    QCOMPARE(editor::rows(list("descriptionList")), g::split(g::array_description.at(s), g::kNameSep));
    const int k = g::codeSelected;
    QCOMPARE(list("descriptionList")->ListIndex(), k);
    if (k < 0) {
        QCOMPARE(list("codeList")->ListCount(), 0);
        return;
    }
    // The selected cheat's lines come next, then its flag: the check box is on only for a flag of
    // exactly "1".
    const QString lines = g::split(g::array_code.at(s), g::kCheatSep).at(k);
    QCOMPARE(editor::rows(list("codeList")), g::split(lines, g::kLineSep));
    QCOMPARE(find<QCheckBox>("codeEnabled")->isChecked(),
             g::split(g::array_enabled.at(s), g::kFlagSep).at(k) == QStringLiteral("1"));
}

} // namespace edtest
