/*
 * Sorts the games of module g, and the cheats of one game, by gathering each record's fields into
 * one QStringList. The records are ordered with one shared comparison and their fields are written
 * back in the new order. Games go back to the five arrays, and cheats to the game's three packed
 * texts. Each call of sortRecords builds its own collator from the current locale.
 */
#include "database/sort.h"

#include "database/g.h"
#include "database/packing.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace g {

namespace {

using Record = QStringList;

// Case-insensitive, with numeric mode: "Game 2" sorts before "Game 10" because 2 and 10 compare by
// value.
QCollator recordCollator()
{
    // The C locale knows no collation: numbers would compare digit by digit.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

// Field by field, so a field that ends sorts before a longer one and no
// character typed into a field can move the comparison into the next one.
// Fields that collate alike are told apart by their characters last.
void sortRecords(std::vector<Record>& records)
{
    const QCollator collator = recordCollator();
    // Only a's field count is checked: every record of one call has the same count, five for games
    // and three for cheats, so b.at(i) stays in range.
    auto less = [&collator](const Record& a, const Record& b) {
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (const int r = collator.compare(a.at(i), b.at(i)); r != 0)
                return r < 0;
        }
        // Code-unit order makes records that collate alike still compare unequal: "ABC" sorts
        // before "abc", since 'A' is below 'a'. Only records that are equal in every field keep
        // their order.
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (const int r = a.at(i).compare(b.at(i)); r != 0)
                return r < 0;
        }
        return false;
    };
    std::stable_sort(records.begin(), records.end(), less);
}

} // namespace

void SortGames()
{
    const qsizetype n = array_game.size();
    std::vector<Record> records;
    records.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // value() gives an empty field where an array is shorter than array_game, so a missing
        // field sorts as empty.
        records.push_back({array_game.value(i), array_id.value(i), array_description.value(i),
                           array_code.value(i), array_enabled.value(i)});
    }
    sortRecords(records);
    QStringList* arrays[] = {&array_game, &array_id, &array_description, &array_code, &array_enabled};
    for (qsizetype field = 0; field < 5; ++field) {
        QStringList& array = *arrays[field];
        // Every array ends up exactly as long as array_game: entries past it are dropped.
        array.resize(n);
        for (qsizetype i = 0; i < n; ++i)
            array[i] = records[i].at(field);
    }
}

bool SortCheats(int game)
{
    if (game < 0 || game >= array_description.size() || game >= array_code.size()
        || game >= array_enabled.size())
        return false;
    const QStringList names = split(array_description.at(game), kNameSep);
    const QStringList codes = split(array_code.at(game), kCheatSep);
    const QStringList flags = split(array_enabled.at(game), kFlagSep);
    std::vector<Record> records;
    records.reserve(names.size());
    // The names set the count: a missing code part or flag becomes empty, and extra ones are
    // dropped on rejoining. For example, names "a;b" and codes "x|y|z" give two code parts and
    // lose "z".
    for (qsizetype i = 0; i < names.size(); ++i)
        records.push_back({names.at(i), codes.value(i), flags.value(i)});
    sortRecords(records);
    QStringList sortedNames, sortedCodes, sortedFlags;
    for (const Record& r : records) {
        sortedNames.append(r.at(0));
        sortedCodes.append(r.at(1));
        sortedFlags.append(r.at(2));
    }
    array_description[game] = join(sortedNames, kNameSep);
    array_code[game] = join(sortedCodes, kCheatSep);
    array_enabled[game] = join(sortedFlags, kFlagSep);
    return true;
}

} // namespace g
