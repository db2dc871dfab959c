/*
 * Puts the packing rule into effect: it splits and joins texts at separators, and swaps the
 * separators inside names and code lines for fullwidth look-alikes and back.
 */
#include "database/packing.h"

namespace g {

namespace {
constexpr QChar kNameSepStored = QChar(0xFF1B);  // fullwidth semicolon
constexpr QChar kLineSepStored = QChar(0xFF0C);  // fullwidth comma
constexpr QChar kCheatSepStored = QChar(0xFF5C); // fullwidth vertical line
} // namespace

QStringList split(const QString& text, QChar sep)
{
    return text.split(sep, Qt::KeepEmptyParts);
}

QString join(const QStringList& pieces, QChar sep)
{
    return pieces.join(sep);
}

QString joinCodeLines(QStringList lines)
{
    // A line that already is the marker counts as empty, so a lone one comes back as the marker
    // and one among other lines becomes an empty piece.
    for (QString& line : lines) {
        if (line == kEmptyCodeLine)
            line.clear();
    }
    if (lines.size() == 1 && lines.first().isEmpty())
        return QString(kEmptyCodeLine);
    return join(lines, kLineSep);
}

QString protectName(QString name)
{
    return name.replace(kNameSep, kNameSepStored);
}

QString protectCodeLine(QString line)
{
    return line.replace(kLineSep, kLineSepStored).replace(kCheatSep, kCheatSepStored);
}

QString unprotectName(QString name)
{
    return name.replace(kNameSepStored, kNameSep);
}

QString unprotectCodeLine(QString line)
{
    // The marker goes last, so a stored one-empty-line part comes back as the empty line.
    return line.replace(kLineSepStored, kLineSep).replace(kCheatSepStored, kCheatSep).remove(kEmptyCodeLine);
}

} // namespace g
