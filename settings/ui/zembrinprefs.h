#pragma once

// The plug-in settings window: the seven settings of "Zembrin.ini" that the
// program understands, read when the window opens and saved by "Save Changes".
#include "settings/ui/settingswindow.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class BevelButton;

class zembrinprefs : public SettingsWindow {
    Q_OBJECT
public:
    // The open window, created (which reads the file) when none is open.
    static zembrinprefs* instance();
    // The open window or nullptr, without creating one.
    static zembrinprefs* existing();
    ~zembrinprefs() override;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void zb_cheat_Action();
    void zb_dump_Action();
    void zb_clear_Action();
    void zb_usb_Action();
    void zb_cpu_Change();
    void zb_bus_Change();
    void zb_controller_Change();
    void zb_save_Action();
    void AddMenuHandlers();
    void Open();

    QFrame* Placard1 = nullptr;
    QCheckBox* zb_cheat = nullptr;
    QCheckBox* zb_dump = nullptr;
    QCheckBox* zb_clear = nullptr;
    QCheckBox* zb_usb = nullptr;
    QComboBox* zb_cpu = nullptr;
    QComboBox* zb_bus = nullptr;
    QComboBox* zb_controller = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    BevelButton* zb_save = nullptr;

private:
    explicit zembrinprefs(QWidget* parent);

    // Line end of the file as read; the save keeps it.
    QByteArray lineEnd_;
};
