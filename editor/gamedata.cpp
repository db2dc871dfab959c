/*
 * Adds games, removes games and appends cheats in the five per-game string lists of namespace g:
 * title, ID, joined cheat names, joined code texts and joined enabled flags. Game s is entry s in
 * each list. A game's cheats are one joined string per list, so adding a cheat extends three
 * strings, each with its own separator. Every call that takes an index checks it first through
 * isGame, so a bad index changes nothing.
 */
#include "editor/gamedata.h"

#include "database/g.h"
#include "database/packing.h"

#include <initializer_list>

namespace g {

namespace {

bool isGame(int s)
{
    // An index counts as a game only if it lies inside all five lists, so one list that is shorter
    // than the others is enough to refuse it.
    for (const QStringList* array : {&array_game, &array_id, &array_description, &array_code, &array_enabled}) {
        if (s < 0 || s >= array->size())
            return false;
    }
    return true;
}

} // namespace

void AppendNewGame()
{
    numGames += 1;
    // Resizing pads each list with empty strings, which gives the new game its empty title. For
    // example, numGames goes from 4 to 5, each list grows to 6 entries, and the new game sits at
    // index 5.
    for (QStringList* array : {&array_game, &array_description, &array_id, &array_enabled, &array_code})
        array->resize(numGames + 1);
    array_description[numGames] = kNewCheatName;
    array_id[numGames] = kNewGameId;
    array_enabled[numGames] = QStringLiteral("0");
    array_code[numGames] = kNewCodeLine;
}

bool RemoveGameAt(int s)
{
    if (!isGame(s))
        return false;
    for (QStringList* array : {&array_code, &array_description, &array_id, &array_enabled, &array_game})
        array->removeAt(s);
    numGames -= 1;
    return true;
}

bool HasNoCheats(int s)
{
    return isGame(s) && array_description.at(s).isEmpty() && array_code.at(s).isEmpty()
        && array_enabled.at(s).isEmpty();
}

bool AppendNewCheat(int s)
{
    if (!isGame(s))
        return false;
    if (HasNoCheats(s)) {
        array_description[s] = kNewCheatName;
        array_code[s] = kNewCodeLine;
        array_enabled[s] = QStringLiteral("0");
        return true;
    }
    // Each list gets its own separator, so the nth name, nth code text and nth flag stay aligned.
    array_description[s] += kNameSep + kNewCheatName;
    array_code[s] += kCheatSep + kNewCodeLine;
    array_enabled[s] += kFlagSep + QStringLiteral("0");
    return true;
}

} // namespace g
