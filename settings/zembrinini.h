#pragma once

// "Zembrin.ini", the plug-in's own settings file on the handheld: 19
// positional lines, each a 15-character key field and a value. Values are
// carried as bytes: each byte is one character of a Latin-1 text, so every
// byte read comes back unchanged when written.
#include "platform/safefile.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace zembrinini {

inline constexpr int lineCount = 19;
inline constexpr int keyFieldLength = 15;

// The key field of line n + 1, exactly as written.
QString keyField(int n);

struct Contents {
    QStringList values;   // one per line read, the key field dropped
    QByteArray lineEnd;   // the first line end met; CR LF when there was none
};

// LF, CR LF and CR all end a line; a line end after the last line starts no
// further line, and an empty file gives one empty value.
Contents Parse(const QByteArray& bytes);
std::optional<Contents> Read(const QString& path);

// Exactly 19 lines with the table's keys, each followed by lineEnd; missing
// values are written empty, values past the 19th are dropped.
QByteArray Compose(const QStringList& values, const QByteArray& lineEnd);
WriteResult Write(const QString& path, const QStringList& values, const QByteArray& lineEnd);

// Row of the delay pop-up ("1" to "10") for a delay value, -1 for none: the
// leading number of the text, 0 when it does not start with one; values
// outside 1 to 10 select no row, fractions are cut to the row below.
int DelayRow(const QString& value);

} // namespace zembrinini
