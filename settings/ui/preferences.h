#pragma once

// The Preferences window: the remembered database location, auto-load at
// start-up, and backup and restore of that database.
#include "settings/ui/settingswindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class BevelButton;

class Preferences : public SettingsWindow {
    Q_OBJECT
public:
    // The open window, created (from module g's current values) when none is open.
    static Preferences* instance();
    // The open window or nullptr, without creating one.
    static Preferences* existing();
    ~Preferences() override;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void btn_close_Action();
    void selectCheat_Action();
    void backupDB_Action();
    void restoreDB_Action();
    void autoloadcheck_Action();
    void AddMenuHandlers();
    void Open();

    QPushButton* btn_close = nullptr;
    BevelButton* selectCheat = nullptr;
    BevelButton* backupDB = nullptr;
    BevelButton* restoreDB = nullptr;
    QLabel* lastBackupText = nullptr;
    QCheckBox* autoloadcheck = nullptr;
    QLabel* cheatLocation = nullptr;

private:
    explicit Preferences(QWidget* parent);
};

// The preferences file's place, set afresh in g::prefloc and g::pref.
QString LocatePreferencesFile();
// The one backup copy of the database, "cheat.db" in the preferences folder.
QString BackupCopyPath();
