/*
 * The Preferences window, of which theWindow keeps at most one open. Open copies module g's values
 * into the controls; backup, restore and the autoload box stay disabled until a database location
 * is known, from g::DBloc at Open or from a successful choice in selectCheat_Action. Each change
 * is first written to the preferences file through prefsfile::Write, and the remembered location
 * and autoload value change only once that write succeeds. Failures are reported in the main
 * window's status line.
 */
#include "settings/ui/preferences.h"

#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/writereport.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/controlstyle.h"
#include "platform/ui/machine.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Keeps the one open window; instance() makes a new one when none is open or the open one is
// closing.
OpenSettingsWindow<Preferences> theWindow;

// Places the bevel button at fixed window coordinates, in pixels.
BevelButton* makeBevel(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* button = MakeBevelButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    button->setGeometry(x, y, w, h);
    return button;
}

void reportPreferencesNotSaved(WriteResult result)
{
    mainWindow::instance()->ReportStatus(StatusKind::error, FailedWriteReport(WrittenFile::preferences, result));
}

} // namespace

QString LocatePreferencesFile()
{
    // Recomputed on every call, so each write goes to the file in the current preferences folder;
    // both globals receive the same path.
    g::prefloc = prefsfile::PathIn(platform::preferencesFolder());
    g::pref = g::prefloc;
    return g::pref;
}

QString BackupCopyPath()
{
    // The copy has the database's own file name, so backup.cpp refuses a database location that is
    // this very file.
    return QDir(platform::preferencesFolder()).filePath(QStringLiteral("cheat.db"));
}

Preferences* Preferences::instance()
{
    // The lambda runs only when no usable window exists; the window it makes has
    // mainWindow::existing() as its parent.
    return theWindow.instance([] { return new Preferences(mainWindow::existing()); });
}

Preferences* Preferences::existing()
{
    return theWindow.existing();
}

Preferences::~Preferences()
{
    // Runs first, so no signal reaches a handler while the members are being destroyed.
    tearDown();
}

Preferences::Preferences(QWidget* parent)
    : SettingsWindow(parent)
{
}

void Preferences::Layout()
{
    // A fixed 418 by 309 dialog, window-modal through setUpWindow.
    setUpWindow(Qt::Dialog, QStringLiteral("Preferences"), QSize(418, 309));
}

void Preferences::CreateControls()
{
    _CreateControls0();
}

void Preferences::_CreateControls0()
{
    btn_close = new QPushButton(QStringLiteral("Close"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setAutoDefault(false);
    btn_close->setDefault(false);
    btn_close->setGeometry(318, 269, 80, 20);
    connect(btn_close, &QPushButton::clicked, this, &Preferences::btn_close_Action);

    selectCheat = makeBevel(this, "selectCheat", "Select a Cheat File", 141, 14, 136, 22);
    connect(selectCheat, &QPushButton::clicked, this, &Preferences::selectCheat_Action);

    backupDB = makeBevel(this, "backupDB", "Backup", 104, 98, 99, 22);
    // Backup, restore and the autoload box start disabled; Open or a successful selectCheat_Action
    // enables them.
    backupDB->setEnabled(false);
    connect(backupDB, &QPushButton::clicked, this, &Preferences::backupDB_Action);

    restoreDB = makeBevel(this, "restoreDB", "Restore", 215, 98, 99, 22);
    restoreDB->setEnabled(false);
    connect(restoreDB, &QPushButton::clicked, this, &Preferences::restoreDB_Action);

    lastBackupText = makeStaticText(this, "lastBackupText", QStringLiteral("Last Backup: Never"), Qt::AlignHCenter,
                                    QRect(20, 132, 378, 20));

    autoloadcheck = new QCheckBox(QStringLiteral("AutoLoad on Open"), this);
    autoloadcheck->setObjectName(QStringLiteral("autoloadcheck"));
    autoloadcheck->setGeometry(135, 66, 148, 20);
    autoloadcheck->setEnabled(false);
    // toggled also fires from Open's setChecked; the handler tells the two apart by whether the
    // box is enabled.
    connect(autoloadcheck, &QCheckBox::toggled, this, &Preferences::autoloadcheck_Action);

    cheatLocation = makeStaticText(this, "cheatLocation", QString(), Qt::AlignHCenter, QRect(20, 46, 378, 13));
    // 10-pixel text, so a long path fits the label, which is 13 pixels high.
    SetPixelSize(cheatLocation, 10);
}

void Preferences::btn_close_Action()
{
    close();
}

void Preferences::selectCheat_Action()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Select your cheat.db file"),
                                                    platform::initialDocumentsFolder());
    // An empty choice is ignored without any report.
    if (chosen.isEmpty())
        return;
    if (!IsCheatDbName(chosen)) {
        mainWindow::instance()->ReportStatus(StatusKind::error, QStringLiteral("Error: Not a valid cheat.db file!"));
        return;
    }
    // Kept as an absolute path, so it goes on naming the same file whatever the working folder.
    const QString location = QFileInfo(chosen).absoluteFilePath();
    // Remembered as text that names no file, the location would be lost.
    if (!prefsfile::HoldsLocation(location)) {
        mainWindow::instance()->ReportStatus(
            StatusKind::error, QStringLiteral("Error: This location holds characters that Zembrin Preferences cannot store."));
        return;
    }
    // The location is taken only once the file remembers it.
    if (const WriteResult result = prefsfile::Write(LocatePreferencesFile(), location, g::autoLoad, g::lastBackup);
        result != WriteResult::written) {
        reportPreferencesNotSaved(result);
        return;
    }
    g::DBloc = location;
    cheatLocation->setText(g::DBloc);
    // Enables the same three controls that Open enables once a location is known.
    autoloadcheck->setEnabled(true);
    backupDB->setEnabled(true);
    restoreDB->setEnabled(true);
    mainWindow::instance()->ReportStatus(StatusKind::success,
                                         QStringLiteral("Cheat.db location selected. Preferences saved."));
}

void Preferences::autoloadcheck_Action()
{
    // Open sets the box while it is still disabled: that writes nothing.
    // Every change the user makes is saved.
    if (autoloadcheck->isEnabled()) {
        // The value being written; on failure the box is set back to its opposite.
        const bool on = autoloadcheck->isChecked();
        if (const WriteResult result = prefsfile::Write(LocatePreferencesFile(), g::DBloc, on, g::lastBackup);
            result == WriteResult::written) {
            // g::autoLoad follows the box only once the file holds the new value.
            g::autoLoad = on;
        } else {
            reportPreferencesNotSaved(result);
            // The box goes back to what the file still says.
            const QSignalBlocker quiet(autoloadcheck);
            // Blocked so that setting the box back does not run this handler again and write a
            // second time.
            autoloadcheck->setChecked(!on);
        }
    }
    // Set on every toggle, including the one Open causes while the box is still disabled.
    g::startprog = true;
}

void Preferences::AddMenuHandlers()
{
    // The window binds no menu commands.
}

void Preferences::Open()
{
    // Runs while the box may still be disabled, so the toggled signal it can cause writes nothing.
    autoloadcheck->setChecked(g::autoLoad);
    // "None" means no database has been chosen: the controls stay disabled and the location label
    // stays empty.
    if (g::DBloc != QLatin1String("None")) {
        autoloadcheck->setEnabled(true);
        backupDB->setEnabled(true);
        restoreDB->setEnabled(true);
        cheatLocation->setText(g::DBloc);
    }
    lastBackupText->setText(QStringLiteral("Last Backup: ") + g::lastBackup);
}
