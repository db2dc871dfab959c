#pragma once

// Reading a file whole, and replacing a file without ever leaving it damaged
// or missing: the new bytes go to a temporary file beside the target, which
// is renamed over the target only once it is complete. On failure the target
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

// Where no temporary file can be made beside the target (a folder the user
// may not write) but the target itself may be written, it is rewritten in
// place. A target that exists but is not a regular file is refused.
bool WriteFileSafely(const QString& path, const QByteArray& bytes);

// Copies the file at source over target (created when missing). Both must
// be regular files (the target may be missing).
bool CopyFileOver(const QString& source, const QString& target);

// Whether two paths name the same file, also through links.
bool SameFile(const QString& a, const QString& b);
