/*
 * Starts the program: it finds or creates the preferences file, applies what it holds and shows
 * the ready text. When auto-load is on and the file was read, it also opens the remembered
 * database.
 */
#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/prefsfile.h"
#include "platform/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

void mainWindow::Open()
{
    g::prefloc = prefsfile::PathIn(platform::preferencesFolder());
    g::pref = g::prefloc;
    bool remembered = false;
    // A new file gets "None", auto-load off and "Never"; remembered stays false, so nothing loads
    // on this start.
    if (!QFileInfo::exists(g::pref)) {
        prefsfile::Write(g::pref, QStringLiteral("None"), false, QStringLiteral("Never"));
    } else if (const std::optional<prefsfile::Lines> lines = prefsfile::Read(g::pref)) {
        prefsfile::Apply(*lines);
        remembered = true;
    }

    GenerateVerify();
    // Only the text: the lamps keep their colours.
    message->setText(QStringLiteral("Zembrin is Ready."));

    if (!g::autoLoad || !remembered)
        return;
    const QString database = g::DBloc;
    if (!QDir::isAbsolutePath(database) || !QFileInfo::exists(database)) {
        ReportStatus(StatusKind::error,
                     QStringLiteral("Current selected database does not exist! Please select a new one."));
        return;
    }
    // An existing file under another name opens as an empty database, without being read.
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
}
