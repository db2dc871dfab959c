#pragma once

// Mac OS Roman, the encoding of cheat.db. Every byte value decodes to its
// own character, so a file that nobody edited encodes back byte for byte,
// whatever it really holds. A character outside the set encodes as '?'.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString decodeMacRoman(QByteArrayView bytes);
// Replaces the text of out with the decoded bytes, reusing its buffer.
void decodeMacRomanInto(QByteArrayView bytes, QString& out);

QByteArray encodeMacRoman(QStringView text);
// Appends the encoded text to out.
void appendMacRoman(QByteArray& out, QStringView text);
