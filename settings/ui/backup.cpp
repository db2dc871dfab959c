#include "settings/ui/preferences.h"

#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/writereport.h"
#include "platform/safefile.h"
#include "platform/ui/machine.h"
#include "resources/resources.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// Backup and restore write over the database or the backup copy: only a
// location that names a cheat.db other than the backup copy is safe.
bool locationUsable(const QString& copy)
{
    return QDir::isAbsolutePath(g::DBloc) && IsCheatDbName(g::DBloc) && !SameFile(g::DBloc, copy);
}

void report(StatusKind kind, const QString& text)
{
    mainWindow::instance()->ReportStatus(kind, text);
}

const QString noDatabase = QStringLiteral("The specified cheat.db does not exist! Please choose a new one.");

} // namespace

void Preferences::backupDB_Action()
{
    const QString copy = BackupCopyPath();
    g::backup = g::DBloc;
    if (!locationUsable(copy) || !QFileInfo::exists(g::backup)) {
        report(StatusKind::error, noDatabase);
        return;
    }
    // The old copy is replaced only by a complete new one.
    if (const WriteResult result = CopyFileOver(g::backup, copy); result != WriteResult::written) {
        report(StatusKind::error, FailedWriteReport(WrittenFile::backupCopy, result));
        return;
    }
    // Only a date that reached the file is shown and held.
    const QString today = platform::longDateText();
    if (const WriteResult result = prefsfile::Write(LocatePreferencesFile(), g::DBloc, autoloadcheck->isChecked(), today);
        result != WriteResult::written) {
        report(StatusKind::error, FailedWriteReport(WrittenFile::preferences, result));
        return;
    }
    g::lastBackup = today;
    lastBackupText->setText(QStringLiteral("Last Backup: ") + g::lastBackup);
    report(StatusKind::success, QStringLiteral("Cheat Database successfully backed up!"));
    platform::PlaySound(Glassy());
}

void Preferences::restoreDB_Action()
{
    g::restore = BackupCopyPath();
    if (!locationUsable(g::restore)) {
        report(StatusKind::error, noDatabase);
        return;
    }
    if (!QFileInfo::exists(g::restore)) {
        report(StatusKind::error, QStringLiteral("Error: There is no database backup to restore!"));
        return;
    }
    // The database is replaced only by a complete copy; the backup stays.
    g::backup = g::DBloc;
    if (const WriteResult result = CopyFileOver(g::restore, g::backup); result != WriteResult::written) {
        report(StatusKind::error, FailedWriteReport(WrittenFile::restored, result));
        return;
    }
    report(StatusKind::success, QStringLiteral("Cheat Database successfully restored!"));
    platform::PlaySound(Glassy());
}
