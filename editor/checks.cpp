#include "editor/checks.h"

#include "database/cheatdb.h"
#include "database/macroman.h"

#include <QStringList>

bool CodeLineAccepted(const QString& text)
{
    QStringList words = text.split(u' ', Qt::KeepEmptyParts);
    while (words.size() < 2)
        words.append(QString());
    const QString& first = words.at(0);
    const QString& second = words.at(1);
    return first.size() == 10 && second.size() == 10
        && first.at(1).toLower() == u'x' && second.at(1).toLower() == u'x';
}

bool GameIdAccepted(const QString& text)
{
    const QStringList parts = text.split(u'-', Qt::KeepEmptyParts);
    return parts.size() == 2 && parts.at(0).size() == 4 && parts.at(1).size() == 5;
}

bool TypedTextStorable(const QString& text, const QString& before)
{
    // Pasted text can carry them; in the file each would end the field's line.
    if (HoldsLineEnd(text))
        return false;
    if (text == before)
        return true;
    // A NUL ends the field for a reader in C, such as the plug-in's; the
    // other controls are no text either. A tab is.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t')
            return false;
    }
    bool replaced = false;
    encodeMacRoman(text, &replaced);
    return !replaced;
}
