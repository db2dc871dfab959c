#pragma once

// What the benchmarks share: a generated cheat.db and the floor that any
// reader and writer of it must pay.
#include <QByteArray>

namespace benchdb {

constexpr int kCheats = 20;
constexpr int kLines = 3;

// A cheat.db of the given number of US games, each of kCheats cheats of
// kLines code lines, with CR LF line ends; titles already carry their tag.
QByteArray makeDatabase(int games);

// The least a reader and a writer have to do with these bytes: find the
// lines, decode each into one reused buffer, encode it into one output.
QByteArray floorPass(const QByteArray& in);

} // namespace benchdb
