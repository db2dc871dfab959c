#pragma once

// Mac OS Roman, the encoding of cheat.db. Every byte value decodes to its
// own character, so a file that nobody edited encodes back byte for byte,
// whatever it really holds. A character outside the set encodes as '?'.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString decodeMacRoman(QByteArrayView bytes);
// Writes bytes.size() characters at out.
void decodeMacRoman(QByteArrayView bytes, char16_t* out);

// replaced, when given, is set when a character became '?' and left as it
// is otherwise.
QByteArray encodeMacRoman(QStringView text, bool* replaced = nullptr);
// Writes at most text.size() bytes at out; returns how many it wrote.
qsizetype encodeMacRoman(QStringView text, char* out, bool* replaced = nullptr);
