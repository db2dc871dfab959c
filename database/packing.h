#pragma once

// The packing rule of the per-game texts: a game's cheat names are joined
// by ';', its flags by ',', its cheats' code parts by '|' and each code
// part's lines by ','. Separators are never escaped, so a separator that a
// user types (or a file holds) inside a name or a code line is kept as a
// look-alike character inside the program and turned back on writing.
#include <QChar>
#include <QString>
#include <QStringList>

namespace g {

inline constexpr QChar kNameSep = u';';
inline constexpr QChar kFlagSep = u',';
inline constexpr QChar kCheatSep = u'|';
inline constexpr QChar kLineSep = u',';

// The code part of a cheat whose one code line is empty, told apart from
// the empty code part of a cheat without code lines (a section header).
// Mac OS Roman has no byte for it, so neither a file nor a typed text holds
// it; it is shown and written as the empty line.
inline constexpr QChar kEmptyCodeLine = QChar(0x2423); // open box

// Pieces between separators, in order; an empty text gives one empty piece.
QStringList split(const QString& text, QChar sep);
// Pieces joined by sep: none before the first or after the last piece.
QString join(const QStringList& pieces, QChar sep);

// A cheat's code part from its lines, in order: none give the empty part
// of a cheat without lines, one empty line gives kEmptyCodeLine, and an
// empty line among others is an empty piece.
QString joinCodeLines(QStringList lines);

// A cheat name or a code line as held in the packed texts: separators
// replaced by look-alikes that Mac OS Roman cannot encode.
QString protectName(QString name);
QString protectCodeLine(QString line);
// Back to the file's own characters (kEmptyCodeLine to nothing).
QString unprotectName(QString name);
QString unprotectCodeLine(QString line);

} // namespace g
