// Placeholder: the reader and writer are being built.
#include "database/cheatdb.h"

#include "database/g.h"

#include <QIODevice>

void ReadDatabase(QIODevice&)
{
    g::array_game.clear();
    g::array_id.clear();
    g::array_description.clear();
    g::array_code.clear();
    g::array_enabled.clear();
    g::numGames = -1;
}

void WriteDatabase(QIODevice&)
{
}
