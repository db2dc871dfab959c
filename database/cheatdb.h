#pragma once

// The cheat.db reader and writer. Both work on module g only; the caller
// opens the device before and closes it after, and refills the lists.
// Open it without QIODevice::Text, which would drop the CRs of the file.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QIODevice;

// Whether text holds a character that ReadDatabase ends a line at (CR or
// LF, the only characters whose Mac OS Roman byte is a line end byte).
// Inside a field it would start a line of its own when the file is read.
bool HoldsLineEnd(QStringView text);

// Whether the bytes hold a line that starts a game ("_S"), as ReadDatabase
// reads them. A file that holds none is no database, only an empty one.
bool HoldsGame(QByteArrayView bytes);

// Replaces the whole database of module g with the file's games, read from
// the device's position to its end (a QBuffer's bytes in place). Bytes are
// decoded as Mac OS Roman; LF, CR LF and CR line ends are accepted, and the
// first one met is kept in g::dbLineEnd for the writer (CR LF when the file
// has none). A leading UTF-8 byte-order mark is skipped and noted in
// g::dbByteOrderMark. Lines outside the format are ignored, and the
// non-blank ones among them counted in g::dbLinesDropped (a title replaced
// by a later one of the same game counts too); a code line before the first
// cheat of its game gets a disabled cheat with an empty name.
void ReadDatabase(QIODevice& stream);

// The report of a database that came in, followed by how many of its lines
// the reader did not keep (g::dbLinesDropped): the next save drops them.
// A report that does not end a sentence gets its full stop first.
QString WithLinesNotKept(const QString& report);

// Writes the whole database of module g at the device's position (into a
// QBuffer's own array, as its writes would), encoded as Mac OS Roman, with the
// line end in g::dbLineEnd after every line, after a byte-order mark when
// g::dbByteOrderMark is set. A game without cheats is written without cheat
// lines and a cheat without code lines without "_L" lines, while a cheat
// whose one code line is empty (g::kEmptyCodeLine) keeps it, so a file read
// and written back keeps exactly its content.
// False when a field holds a line end (HoldsLineEnd): what was written then
// is no longer the database and must not be kept.
bool WriteDatabase(QIODevice& stream);
