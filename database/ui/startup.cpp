#include "mainwindow/mainwindow.h"

#include "database/cheatdb.h"
#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/writereport.h"
#include "platform/ui/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

void mainWindow::Open()
{
    g::prefloc = prefsfile::PathIn(platform::preferencesFolder());
    g::pref = g::prefloc;
    bool remembered = false;
    QString failure;
    if (!QFileInfo::exists(g::pref)) {
        const WriteResult result = prefsfile::Write(g::pref, QStringLiteral("None"), false, QStringLiteral("Never"));
        if (result != WriteResult::written)
            failure = FailedWriteReport(WrittenFile::preferences, result);
    } else if (const std::optional<prefsfile::Lines> lines = prefsfile::Read(g::pref)) {
        prefsfile::Apply(*lines);
        remembered = true;
    } else {
        failure = QStringLiteral("Error: Could not read Zembrin Preferences.");
    }

    GenerateVerify();
    // The program goes on with the values it has, but says so in place of
    // the ready text.
    if (!failure.isEmpty()) {
        ReportStatus(StatusKind::error, failure);
    } else {
        // Only the text: the lamps keep their colours.
        message->setText(QStringLiteral("Zembrin is Ready."));
    }

    if (!g::autoLoad || !remembered)
        return;
    const QString database = g::DBloc;
    if (!QDir::isAbsolutePath(database) || !QFileInfo::exists(database)) {
        ReportStatus(StatusKind::error,
                     QStringLiteral("Current selected database does not exist! Please select a new one."));
        return;
    }
    if (!IsCheatDbName(database)) {
        g::emptyDatabase();
        RefillListsFromDatabase();
        return;
    }
    QString refusal;
    if (!LoadDatabase(database, &refusal)) {
        ReportStatus(StatusKind::error, refusal);
        return;
    }
    GetInfo();
    AddRegionCodes();
    // The auto-load has no report of its own: the ready text, which keeps
    // the lamps as they are, says what the next Save will drop.
    if (g::dbLinesDropped > 0)
        message->setText(WithLinesNotKept(QStringLiteral("Zembrin is Ready.")));
}
