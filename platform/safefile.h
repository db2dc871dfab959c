#pragma once

// Reading a file whole, and replacing a file so that success means the new
// bytes are on the disk. Where the folder takes a new file, the bytes go to
// a temporary file beside the target, which is synced, renamed over the
// target and the folder synced in turn; a write or sync that fails before
// the rename leaves the target as it was and no temporary file behind.
// Where that cannot be done (see WriteFileSafely), the file is rewritten
// in place. Every failure is reported, and only a target that is
// surely as it was is said to be.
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
    written,      // the file holds the new bytes, and they are on the disk
    leftAsItWas,  // nothing changed: the file (or its absence) is as it was
    mayBeDamaged, // the file was changed and could not be put back, or its
                  // new name may not have reached the disk
};

// Through a link, the file it leads to is replaced and the link stays. A
// replaced file keeps its group, permissions, ACL and user attributes (the
// write is refused where they cannot be given); a target the user may not
// write, or that exists but is not a regular file, is refused.
// The target is rewritten in place, when it may be written and read, only
// where the folder takes no new file (no permission, or a sticky folder
// refusing the rename), the file is someone else's, there is no room for a
// second copy, or the temporary name would be too long: its old bytes are
// read once, room for the new length is taken before any old byte is
// overwritten, and a write or sync that fails puts the old bytes back and
// reads them back to be sure. A card pulled out while it runs can still
// leave it damaged.
WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes);

// Copies the file at source over target (created when missing) with
// WriteFileSafely. The source must be a regular file.
WriteResult CopyFileOver(const QString& source, const QString& target);

// Whether two paths name the same file, also through links.
bool SameFile(const QString& a, const QString& b);
