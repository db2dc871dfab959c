#include "database/regions.h"

#include "database/packing.h"

#include <array>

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
    const QString prefix = IdPrefix(id);
    for (const RegionRow& row : regionTable()) {
        if (row.prefixes.contains(prefix, Qt::CaseInsensitive))
            return row.region;
    }
    return Region::unknown;
}

} // namespace

QString IdPrefix(const QString& id)
{
    return id.left(4);
}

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
    const QString tag = QLatin1Char(' ') + RegionTag(id);
    if (!IsTagged(title))
        return title + tag;
    // Exactly five characters go, whatever they are; a four-character title
    // keeps none (left() of a negative count would keep it all).
    return title.left(qMax(0, title.size() - 5)) + tag;
}

DatabaseCounts CountDatabase(const QStringList& titles, const QStringList& descriptions,
                             const QStringList& ids)
{
    DatabaseCounts counts;
    counts.games = int(titles.size());
    // n separators part a text into n + 1 pieces, empty ones included.
    for (const QString& names : descriptions)
        counts.codes += int(names.count(g::kNameSep)) + 1;
    for (const QString& id : ids) {
        switch (regionOf(id)) {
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

} // namespace regions
