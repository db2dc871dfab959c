#pragma once

// The main window. Its member functions are defined by the folder that owns
// them: the layout and the status line here, the database commands in
// database/ui/, the editor's handlers in editor/ui/, the settings commands in
// settings/ui/, the online services in online/ui/ and the menu handlers in
// app/.
#include "platform/ui/elidinglabel.h"
#include "platform/ui/httpsocket.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class BevelButton;
class Canvas;
class ListBox;
class Oval;

enum class StatusKind { success, pending, error };

class mainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The open main window, created (and opened) on first use.
    static mainWindow* instance();
    // The open main window or nullptr, without creating one.
    static mainWindow* existing();
    // The program hands in where its menu bar comes from; every main window
    // shows that bar and finds its items in it.
    static void SetMenuBarSource(QMenuBar* (*source)());
    ~mainWindow() override;

    // Window events.
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // Control event handlers.
    void openDBButton_Action();
    void saveDBButton_Action();
    void gameListButton_Action();
    void sortButton_Action();
    void prefsButton_Action();
    void updateButton_Action();
    void descriptionList_Change();
    void descriptionList_CellAction(int row, int column);
    void descriptionList_GotFocus();
    void descriptionList_LostFocus();
    void codeList_CellAction(int row, int column);
    void codeList_Change();
    void addDescription_Action();
    void removeDescription_Action();
    void addCode_Action();
    void removeCode_Action();
    void editDescription_Action();
    void editCode_Action();
    void codeEnabled_Action();
    void gameID_CellAction(int row, int column);
    void editGameID_Action();
    void web_Error(int code);
    void web_DownloadComplete(const QString& url, int httpStatus, const HttpHeaders& headers, const QString& file);
    void web_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    void submitCheat_Error(int code);
    bool submitCheat_SendProgress(qint64 bytesSent, qint64 bytesLeft);
    void submitCheat_PageReceived(const QString& url, int httpStatus, const HttpHeaders& headers);
    void submit_submitButton_Action();
    void submit_resetButton_Action();
    void submit_id_CellAction(int row, int column);
    void submit_title_CellAction(int row, int column);
    void submit_description_CellAction(int row, int column);
    void submit_values_Change();
    void submit_values_CellAction(int row, int column);
    void submit_editID_Action();
    void submit_editTitle_Action();
    void submit_editDescription_Action();
    void submit_addValue_Action();
    void submit_removeValue_Action();
    void submit_editValue_Action();

    // Menu item accessors: the item of that name in the window's menu bar.
    QAction* gameMenu();
    QAction* menu_update();
    QAction* menu_pspprefs();
    QAction* menu_gamelist();
    QAction* EditMenu();
    QAction* EditSelectAll();
    QAction* UntitledMenu0();
    QAction* EditClear();
    QAction* EditPaste();
    QAction* EditCopy();
    QAction* EditCut();
    QAction* UntitledMenu1();
    QAction* EditUndo();
    QAction* FileMenu();
    QAction* menu_quit();
    QAction* UntitledSeparator();
    QAction* menu_preferences();
    QAction* menu_save();
    QAction* menu_open();

    void AddMenuHandlers();
    void Open();
    void EnableMenuItems();

    // Menu handlers.
    bool _menu_update_Action();
    bool _menu_gamelist_Action();
    bool _menu_open_Action();
    bool _menu_preferences_Action();
    bool _menu_pspprefs_Action();
    bool _menu_quit_Action();
    bool _menu_save_Action();

    // Methods.
    void OpenFile();
    void SaveFile();
    void GetInfo();
    void AddRegionCodes();
    void Update();
    void GameListDisplay();
    void SortSelection();
    void AccessPSPPrefs();
    void GenerateVerify();

    // The status line.
    void ReportStatus(StatusKind kind, const QString& text);

    // Reads the cheat.db at path in full and, only when it could be read and
    // is empty or holds a game, makes it the database in memory and the open
    // file f, refills the lists and enables what needs a database. Reports
    // nothing: on false, refusal (when given) holds the error to report.
    bool LoadDatabase(const QString& path, QString* refusal = nullptr);
    // Empties the lists and refills gameList from module g, one row per game.
    void RefillListsFromDatabase();

    // Controls, in creation order.
    QTabWidget* zembrintabs = nullptr;
    QToolBar* toolbar = nullptr;
    QAction* openDBButton = nullptr;
    QAction* saveDBButton = nullptr;
    QAction* gameListButton = nullptr;
    QAction* sortButton = nullptr;
    QAction* prefsButton = nullptr;
    QAction* updateButton = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    ListBox* descriptionList = nullptr;
    ListBox* codeList = nullptr;
    BevelButton* addDescription = nullptr;
    BevelButton* removeDescription = nullptr;
    BevelButton* addCode = nullptr;
    BevelButton* removeCode = nullptr;
    BevelButton* editDescription = nullptr;
    BevelButton* editCode = nullptr;
    QLabel* StaticText1 = nullptr;
    ElidingLabel* currentGame = nullptr;
    QCheckBox* codeEnabled = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText14 = nullptr;
    ListBox* gameID = nullptr;
    BevelButton* editGameID = nullptr;
    ElidingLabel* message = nullptr;
    Oval* msg1 = nullptr;
    Oval* msg2 = nullptr;
    HTTPSocket* web = nullptr;
    QLabel* StaticText16 = nullptr;
    QLabel* ng = nullptr;
    QLabel* nc = nullptr;
    QLabel* StaticText17 = nullptr;
    QLabel* info_ng = nullptr;
    QLabel* info_nc = nullptr;
    QLabel* StaticText18 = nullptr;
    QLabel* StaticText19 = nullptr;
    QLabel* StaticText20 = nullptr;
    QLabel* info_usa = nullptr;
    QLabel* info_europe = nullptr;
    QLabel* info_japan = nullptr;
    QLabel* StaticText22 = nullptr;
    QLabel* info_asia = nullptr;
    QLabel* StaticText23 = nullptr;
    Canvas* Canvas1 = nullptr;
    QLabel* StaticText24 = nullptr;
    QLabel* StaticText25 = nullptr;
    QLabel* StaticText26 = nullptr;
    QLabel* Unknown = nullptr;
    QLabel* info_unknown = nullptr;
    HTTPSocket* submitCheat = nullptr;
    QPushButton* submit_submitButton = nullptr;
    QPushButton* submit_resetButton = nullptr;
    QLabel* StaticText21 = nullptr;
    QLabel* StaticText27 = nullptr;
    ListBox* submit_id = nullptr;
    ListBox* submit_title = nullptr;
    QLabel* StaticText28 = nullptr;
    ListBox* submit_description = nullptr;
    ListBox* submit_values = nullptr;
    QLabel* StaticText29 = nullptr;
    BevelButton* submit_editID = nullptr;
    BevelButton* submit_editTitle = nullptr;
    BevelButton* submit_editDescription = nullptr;
    BevelButton* submit_addValue = nullptr;
    BevelButton* submit_removeValue = nullptr;
    BevelButton* submit_editValue = nullptr;
    QLabel* StaticText30 = nullptr;
    QLabel* submit_veriCode = nullptr;
    QLabel* StaticText32 = nullptr;
    QLineEdit* submit_veriField = nullptr;

    // The central widget: the window's content area, 458 x 402.
    QWidget* content = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    mainWindow();
    QWidget* page(int number) const;
    QAction* menuItem(const QString& name);
};
