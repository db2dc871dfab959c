#include "database/regions.h"

#include "database/packing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace regions {

namespace {

enum class Region { usa, europe, asia, japan, beta, unknown };

struct RegionRow {
    Region region;
    QStringList prefixes;
};

// Tested in this order; the first row that holds the prefix wins.
const std::array<RegionRow, 5>& regionTable()
{
    static const std::array<RegionRow, 5> table = {{
        {Region::usa, {QStringLiteral("ULUS"), QStringLiteral("UCUS")}},
        {Region::europe, {QStringLiteral("ULES"), QStringLiteral("UCES")}},
        {Region::asia, {QStringLiteral("UCAS"), QStringLiteral("ULAS")}},
        {Region::japan, {QStringLiteral("UCJS"), QStringLiteral("ULJM"), QStringLiteral("ULJS")}},
        {Region::beta, {QStringLiteral("UCET")}},
    }};
    return table;
}

Region regionOf(const QString& id)
{
    // The first four characters, uncopied: every game is looked up on every
    // count.
    const QStringView prefix = QStringView(id).left(4);
    for (const RegionRow& row : regionTable()) {
        if (row.prefixes.contains(prefix, Qt::CaseInsensitive))
            return row.region;
    }
    return Region::unknown;
}

// How often c occurs in text. The cheat names of a whole database are
// counted on every name and title edit: the characters are compared eight
// at a time into eight 16-bit counts, which the compiler keeps in one
// vector register, and added up before a count could overflow.
qsizetype occurrences(QStringView text, QChar c)
{
    constexpr qsizetype kLanes = 8;
    constexpr qsizetype kMostRounds = 0xFFFF;
    const char16_t* p = text.utf16();
    const char16_t wanted = c.unicode();
    const qsizetype size = text.size();
    qsizetype n = 0;
    qsizetype i = 0;
    while (i + kLanes <= size) {
        std::uint16_t lanes[kLanes] = {};
        const qsizetype stop = std::min(size, i + kLanes * kMostRounds);
        for (; i + kLanes <= stop; i += kLanes) {
            for (qsizetype j = 0; j < kLanes; ++j)
                lanes[j] += p[i + j] == wanted;
        }
        for (std::uint16_t lane : lanes)
            n += lane;
    }
    for (; i < size; ++i)
        n += p[i] == wanted;
    return n;
}

} // namespace

QString RegionTag(const QString& id)
{
    switch (regionOf(id)) {
    case Region::usa: return QStringLiteral("[US]");
    case Region::europe: return QStringLiteral("[EU]");
    case Region::asia: return QStringLiteral("[AS]");
    case Region::japan: return QStringLiteral("[JP]");
    case Region::beta: return QStringLiteral("[BT]");
    case Region::unknown: break;
    }
    return QStringLiteral("[??]");
}

bool IsTagged(const QString& title)
{
    static const QStringList tags = {
        QStringLiteral("[US]"), QStringLiteral("[EU]"), QStringLiteral("[JP]"), QStringLiteral("[CH]"),
        QStringLiteral("[AS]"), QStringLiteral("[??]"), QStringLiteral("[BT]"),
    };
    if (title.size() < 4)
        return false;
    return tags.contains(title.right(4), Qt::CaseInsensitive);
}

QString Retag(const QString& title, const QString& id)
{
    // Already ending in a space and its own tag: the same title, uncopied
    // (every title is tagged again on every save and title or ID edit).
    const QString own = RegionTag(id);
    if (title.size() >= 5 && title.at(title.size() - 5) == u' ' && title.endsWith(own))
        return title;
    const QString tag = QLatin1Char(' ') + own;
    if (!IsTagged(title))
        return title + tag;
    // Exactly five characters go, whatever they are; a four-character title
    // keeps none (left() of a negative count would keep it all).
    return title.left(qMax(0, title.size() - 5)) + tag;
}

bool SameString(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

DatabaseCounts CountDatabase(const QStringList& titles, const QStringList& descriptions,
                             const QStringList& ids)
{
    return Counter().Count(titles, descriptions, ids);
}

bool SeenStrings::Unchanged(qsizetype i, const QString& s) const
{
    return i < seen_.size() && seen_.at(i) && SameString(strings_.at(i), s);
}

void SeenStrings::Note(qsizetype i, const QString& s)
{
    if (i >= seen_.size())
        Resize(i + 1);
    strings_[i] = s;
    seen_[i] = true;
}

void SeenStrings::Resize(qsizetype n)
{
    strings_.resize(n);
    seen_.resize(n, false);
}

DatabaseCounts Counter::Count(const QStringList& titles, const QStringList& descriptions, const QStringList& ids)
{
    DatabaseCounts counts;
    counts.games = int(titles.size());
    descriptions_.Resize(descriptions.size());
    codes_.resize(descriptions.size());
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        const QString& names = descriptions.at(i);
        if (!descriptions_.Unchanged(i, names)) {
            // n separators part a text into n + 1 pieces, empty ones included.
            codes_[i] = int(occurrences(names, g::kNameSep)) + 1;
            descriptions_.Note(i, names);
        }
        counts.codes += codes_.at(i);
    }
    ids_.Resize(ids.size());
    regions_.resize(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids.at(i);
        if (!ids_.Unchanged(i, id)) {
            regions_[i] = int(regionOf(id));
            ids_.Note(i, id);
        }
        switch (Region(regions_.at(i))) {
        case Region::usa: ++counts.usa; break;
        case Region::europe: ++counts.europe; break;
        case Region::japan: ++counts.japan; break;
        case Region::asia: ++counts.asia; break;
        case Region::beta:
        case Region::unknown: ++counts.unknown; break;
        }
    }
    return counts;
}

QList<qsizetype> Tagger::Tag(QStringList& titles, const QStringList& ids)
{
    titles_.Resize(titles.size());
    ids_.Resize(titles.size());
    QList<qsizetype> written;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QString id = ids.value(i);
        if (titles_.Unchanged(i, titles.at(i)) && ids_.Unchanged(i, id))
            continue;
        titles[i] = Retag(titles.at(i), id);
        titles_.Note(i, titles.at(i));
        ids_.Note(i, id);
        written << i;
    }
    return written;
}

} // namespace regions
