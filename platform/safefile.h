#pragma once

// Reading a file whole, and replacing a file without leaving it damaged or
// missing: the new bytes go to a temporary file beside the target, which is
// renamed over the target only once it is complete. On failure the target
// is left as it was.
//
// Only regular files are read, copied or written over: a FIFO would block
// the program and a device such as /dev/zero never ends.
#include <QByteArray>

#include <optional>

class QFile;
class QString;

// Opens the file for reading when it is a regular file once links are
// followed; anything else is refused before it is opened, so no open can
// block, and what was opened is checked again.
bool OpenRegularFile(QFile& file, const QString& path);

// The file's bytes, or nothing when it is not a regular file or cannot be
// opened or read.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// What became of a write.
enum class WriteResult {
    written,      // the file holds the new bytes
    leftAsItWas,  // nothing changed: the file (or its absence) is as it was
    mayBeDamaged, // the file was changed and could not be put back
};

// Where no temporary file can be made beside the target (a folder the user
// may not write) but the target itself may be written and read, it is
// rewritten in place: room for the new length is taken before any old byte
// is overwritten, and a rewrite that fails puts the old bytes back. A card
// pulled out while it runs can still leave it damaged. A target that exists
// but is not a regular file is refused.
WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes);

// Copies the file at source over target (created when missing) with
// WriteFileSafely. The source must be a regular file.
WriteResult CopyFileOver(const QString& source, const QString& target);

// Whether two paths name the same file, also through links.
bool SameFile(const QString& a, const QString& b);
