/*
 * Picks the message for a failed write from which file it was and whether the result says the file
 * may be damaged. Each file has two texts: one warns of damage, and the other says only that the
 * write failed or, for the database, that the file was left as it was.
 */
#include "mainwindow/writereport.h"

QString FailedWriteReport(WrittenFile file, WriteResult result)
{
    // Only mayBeDamaged picks the damage text; every other result gets the plain one.
    const bool damaged = result == WriteResult::mayBeDamaged;
    switch (file) {
    case WrittenFile::database:
        return damaged ? QStringLiteral("Save Error: Could not write Cheat.DB, the file may be damaged. "
                                        "The database is still open in the editor.")
                       : QStringLiteral("Save Error: Could not write Cheat.DB, the file was left as it was.");
    case WrittenFile::backupCopy:
        return damaged ? QStringLiteral("Error: Could not back up Cheat.db, the backup copy may be damaged.")
                       : QStringLiteral("Error: Could not back up Cheat.db.");
    case WrittenFile::restored:
        return damaged ? QStringLiteral("Error: Could not restore Cheat.db, the file may be damaged. "
                                        "The backup copy is kept.")
                       : QStringLiteral("Error: Could not restore Cheat.db.");
    case WrittenFile::preferences:
        return damaged ? QStringLiteral("Error: Could not save Zembrin Preferences, the file may be damaged.")
                       : QStringLiteral("Error: Could not save Zembrin Preferences.");
    case WrittenFile::pluginSettings:
        return damaged ? QStringLiteral("Error: Could not write Zembrin Prefs, the file may be damaged. "
                                        "The settings are still open in the window.")
                       : QStringLiteral("Error: Could not write Zembrin Prefs.");
    case WrittenFile::download:
        // The database in memory stays either way, and the text claims
        // nothing of the file.
        break;
    }
    // Reached by download and by any value outside the listed cases; here the result is not looked
    // at.
    return QStringLiteral("Error: Could not receive Cheat.db");
}
