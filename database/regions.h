#pragma once

// Region tags on game titles and the counts of the "DB Info" tab. A game's
// region follows from the first four characters of its ID. Prefixes and
// tags are compared without regard to letter case.
#include <QList>
#include <QString>
#include <QStringList>

namespace regions {

// The tag a game with this ID gets: "[US]", "[EU]", "[AS]", "[JP]", "[BT]"
// or "[??]".
QString RegionTag(const QString& id);

// Whether the title's last four characters are a tag: one of the tags
// above or "[CH]".
bool IsTagged(const QString& title);

// The title ending in " " and the tag of id. A tagged title loses its last
// five characters first (taken to be a space and the old tag).
QString Retag(const QString& title, const QString& id);

struct DatabaseCounts {
    int games = 0;
    int codes = 0;
    int usa = 0;
    int europe = 0;
    int japan = 0;
    int asia = 0;
    int unknown = 0;   // every other prefix, "UCET" included
};

// Games are the titles; each game's cheats are the pieces of its cheat-name
// text split at ";" (an empty text is one piece); regions come from the IDs.
DatabaseCounts CountDatabase(const QStringList& titles, const QStringList& descriptions,
                             const QStringList& ids);

// Whether a and b are the very same string: the same characters in the same
// memory. While one of them is held, that memory cannot change without being
// copied first, so an edit of the other always makes them differ.
bool SameString(const QString& a, const QString& b);

// One string per game as it was last looked at, for work that is done
// again only for the games whose string is no longer the very same (an edit
// stores a new string). It holds the strings, so none of them can change
// unseen.
class SeenStrings {
public:
    // Whether game i was looked at and s is the very string it had then.
    bool Unchanged(qsizetype i, const QString& s) const;
    void Note(qsizetype i, const QString& s);
    // Keeps the first n games; games past the old end were never looked at.
    void Resize(qsizetype n);

private:
    QStringList strings_;
    QList<bool> seen_;
};

// CountDatabase, again and again on one database that edits change here
// and there: a game's cheat-name text and ID are only looked at again when
// they changed since the last count.
class Counter {
public:
    DatabaseCounts Count(const QStringList& titles, const QStringList& descriptions, const QStringList& ids);

private:
    SeenStrings descriptions_;
    QList<int> codes_;
    SeenStrings ids_;
    QList<int> regions_;
};

// Retag on every title, again and again on one database: only the games
// whose title or ID changed since the last tagging are tagged again. One
// tagger serves one place the titles are shown; a fresh one writes every
// title.
class Tagger {
public:
    // Gives each title of titles the tag of its ID (Retag) and returns the
    // games whose title it wrote.
    QList<qsizetype> Tag(QStringList& titles, const QStringList& ids);

private:
    SeenStrings titles_;
    SeenStrings ids_;
};

} // namespace regions
