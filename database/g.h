#pragma once

// Module g: every piece of state that outlives one event.
#include "database/regions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace g {

// In-memory cheat database: five parallel arrays, one element per game.
inline QStringList array_game;
inline QStringList array_id;
inline QStringList array_description;
inline QStringList array_code;
inline QStringList array_enabled;

inline int gameSelected = -1;
inline int codeSelected = -1;
inline QStringList tempDesc;
inline QStringList tempCode;
inline QStringList tempSplit;
inline QStringList tempEnabled;

inline QString DBloc = QStringLiteral("None");
inline bool autoLoad = false;
inline QString lastBackup = QStringLiteral("Never");
inline bool startprog = false;
inline bool zb_found = false;
inline QStringList zb_settings;
inline QString listFocus;
inline QString savedCode;
inline QString savedID;
inline QString dl;          // file item: absolute path, empty for none
inline int numGames = 0;
inline int ran1 = 0;
inline int ran2 = 0;
inline QString prefloc;     // file item
inline QString pref;        // file item
inline QString f;           // file item: the open cheat.db
inline QString pspprefs;    // file item
inline QString pspprefsloc;
inline QString backup;      // file item
inline QString restore;     // file item

// Line end of the database as it was read; the writer keeps it.
inline QByteArray dbLineEnd = QByteArrayLiteral("\r\n");
// Whether the database began with a UTF-8 byte-order mark; the writer keeps it.
inline bool dbByteOrderMark = false;
// Non-blank lines of the database as it was read that the reader did not
// keep, and so the writer will not write.
inline int dbLinesDropped = 0;

// What the last region count looked at, so that the next one goes over
// only the games changed since.
inline regions::Counter counted;

// Sets every global to its start value.
void init();

// Empties the five per-game arrays; numGames becomes -1.
void emptyDatabase();

} // namespace g
