/*
 * Resets module g's globals. init returns every global to its start value, while emptyDatabase
 * clears only the five per-game arrays.
 */
#include "database/g.h"

namespace g {

void init()
{
    emptyDatabase();
    // This runs after emptyDatabase, so init leaves numGames at 0 rather than the -1 that
    // emptyDatabase sets.
    numGames = 0;
    gameSelected = -1;
    codeSelected = -1;
    tempDesc.clear();
    tempCode.clear();
    tempSplit.clear();
    tempEnabled.clear();
    DBloc = QStringLiteral("None");
    autoLoad = false;
    lastBackup = QStringLiteral("Never");
    startprog = false;
    zb_found = false;
    zb_settings.clear();
    listFocus.clear();
    savedCode.clear();
    savedID.clear();
    dl.clear();
    ran1 = 0;
    ran2 = 0;
    prefloc.clear();
    pref.clear();
    f.clear();
    pspprefs.clear();
    pspprefsloc.clear();
    backup.clear();
    restore.clear();
    dbLineEnd = QByteArrayLiteral("\r\n");
    dbByteOrderMark = false;
    dbLinesDropped = 0;
    counted = {};
}

void emptyDatabase()
{
    array_game.clear();
    array_id.clear();
    array_description.clear();
    array_code.clear();
    array_enabled.clear();
    numGames = -1;
}

} // namespace g
