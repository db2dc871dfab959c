#pragma once

// The game list: a fixed tool window beside the main window's right edge
// (its left edge where the screen has no room) that follows it when the
// main window moves. Row i shows the title of game i.
#include "database/regions.h"

#include <QWidget>

class BevelButton;
class ListBox;

class gameListWindow : public QWidget {
    Q_OBJECT
public:
    // The game list window, created (and shown) on first use.
    static gameListWindow* instance();
    // The game list window or nullptr, without creating one.
    static gameListWindow* existing();
    ~gameListWindow() override;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // Control handlers (gamelisthandlers.cpp).
    void gameList_Change();
    void gameList_CellAction(int row, int column);
    void gameList_GotFocus();
    void gameList_LostFocus();
    void addGame_Action();
    void removeGame_Action();
    void editGame_Action();

    void AddMenuHandlers();

    // Stands beside the main window, wholly on the screen.
    void FollowMainWindow();

    // Empties the game list (dropping its selection through Change) and
    // fills it with the titles of the database in memory.
    void RefillGameList();

    // Gives every title of the database in memory its region tag and
    // writes the rows of the titles it changed; only the games changed
    // since the last call are looked at again.
    void TagTitles();

    ListBox* gameList = nullptr;
    BevelButton* addGame = nullptr;
    BevelButton* removeGame = nullptr;
    BevelButton* editGame = nullptr;

private:
    gameListWindow();
    // Keeps the window beside the main window.
    QObject* follower_ = nullptr;
    // What the last tagging wrote into this window's rows.
    regions::Tagger tagger_;
};
