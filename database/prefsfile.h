#pragma once

// "Zembrin Preferences": three positional lines, each a six-character prefix
// and a value (database location, auto-load "1" or "0", date of the last
// backup). The prefixes are never compared.
#include "platform/safefile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace prefsfile {

// The file's place in the given preferences folder.
QString PathIn(const QString& folder);

// The value of each line, from character 7 on; a missing line reads as empty.
struct Lines {
    QString dbLoc;
    QString autoLoad;
    QString lastBackup;
};

// Accepts LF, CR LF and CR line ends.
Lines Parse(const QByteArray& bytes);
std::optional<Lines> Read(const QString& path);

// Sets DBloc, lastBackup and, for "0" or "1" only, autoLoad of module g.
void Apply(const Lines& lines);

// The whole file anew, replaced only once it is written in full. Write
// fails, writing nothing, when a value holds a line break.
QByteArray Compose(const QString& dbLoc, bool autoLoad, const QString& lastBackup);
WriteResult Write(const QString& path, const QString& dbLoc, bool autoLoad, const QString& lastBackup);

// Whether the file can hold the location so that it names the same file when
// read back: the text comes back unchanged and names a file. A path whose
// bytes are no UTF-8 reaches us with replacement characters in their place,
// and that text names no file.
bool HoldsLocation(const QString& dbLoc);

} // namespace prefsfile

// Whether the file name of the path is "cheat.db" (any letter case).
bool IsCheatDbName(const QString& path);
