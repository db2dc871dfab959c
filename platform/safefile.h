#pragma once

// Reading a file whole, and replacing a file without ever leaving it damaged
// or missing: the new bytes go to a temporary file beside the target, which
// is renamed over the target only once it is complete. On failure the target
// is left as it was.
#include <QByteArray>

#include <optional>

class QString;

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<QByteArray> ReadWholeFile(const QString& path);

bool WriteFileSafely(const QString& path, const QByteArray& bytes);

// Copies the file at source over target (created when missing).
bool CopyFileOver(const QString& source, const QString& target);

// Whether two paths name the same file, also through links.
bool SameFile(const QString& a, const QString& b);
