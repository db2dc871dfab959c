#pragma once

// Sorting the database of module g. Whole records move: a game keeps its
// title, ID, cheat names, code lines and flags together, a cheat its name,
// code lines and flag. Records compare field by field (a game by title,
// then ID, then the rest; a cheat by name, then code lines, then flag) in
// the order a person expects: letters without regard to case, numbers by
// value. Records that still tie keep their order.

namespace g {

// Sorts all games: the five per-game arrays get the same new order.
void SortGames();

// Sorts the cheats of the game at index game: its names, code parts and
// flags get the same new order. An index that is no game changes nothing
// and gives false.
bool SortCheats(int game);

} // namespace g
