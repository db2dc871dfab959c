#pragma once

// The report of a write that failed, chosen in one place for every file the
// program writes: "may be damaged" only where the file was changed and is
// not surely back, and never "as it was" unless it surely is.
#include "platform/safefile.h"

#include <QString>

enum class WrittenFile {
    database,       // Save, over the open cheat.db
    backupCopy,     // Backup, over the backup copy
    restored,       // Restore, over the database at the remembered location
    preferences,    // the preferences file
    pluginSettings, // Zembrin.ini on the card
    download,       // the download file
};

// The error text for a write of file that did not give WriteResult::written.
QString FailedWriteReport(WrittenFile file, WriteResult result);
