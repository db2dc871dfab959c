#pragma once

// The cheat.db reader and writer. Both work on module g only; the caller
// opens the device before and closes it after, and refills the lists.
class QIODevice;

// Replaces the whole database of module g with the file's games. Bytes are
// decoded as Mac OS Roman; LF, CR LF and CR line ends are accepted, and the
// first one met is kept in g::dbLineEnd for the writer.
void ReadDatabase(QIODevice& stream);

// Writes the whole database of module g, encoded as Mac OS Roman, with the
// line end in g::dbLineEnd.
void WriteDatabase(QIODevice& stream);
