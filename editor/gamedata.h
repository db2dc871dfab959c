#pragma once

// Changes to the per-game arrays of module g that the editor makes as a
// whole: a new game, a removed game, a new cheat.
#include <QString>

namespace g {

// What a new game or a new cheat starts with.
inline const QString kNewGameId = QStringLiteral("SLXX-00000");
inline const QString kNewCheatName = QStringLiteral("New Code");
inline const QString kNewCodeLine = QStringLiteral("0x00000000 0x00000000");

// One game more at the end: empty title, ID kNewGameId and one disabled
// cheat kNewCheatName with the code line kNewCodeLine. numGames grows by one.
void AppendNewGame();

// Removes game s from the five arrays; numGames shrinks by one. An index
// that is no game changes nothing and gives false.
bool RemoveGameAt(int s);

// Whether game s has no cheats: its three joined texts are empty (the one
// empty name a list shows for it is no cheat).
bool HasNoCheats(int s);

// Appends a disabled cheat kNewCheatName with the one code line
// kNewCodeLine to game s; a game without cheats gets it alone. An index
// that is no game gives false.
bool AppendNewCheat(int s);

} // namespace g
