#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/regions.h"
#include "editor/ui/gamelistwindow.h"
#include "platform/ui/listbox.h"

#include <QLabel>
#include <QPointer>

void mainWindow::GetInfo()
{
    // Every title and cheat-name edit asks again; only what changed since
    // the last count is counted again.
    static regions::Counter counter;
    const regions::DatabaseCounts counts = counter.Count(g::array_game, g::array_description, g::array_id);
    info_ng->setText(QString::number(counts.games));
    info_nc->setText(QString::number(counts.codes));
    info_usa->setText(QString::number(counts.usa));
    info_europe->setText(QString::number(counts.europe));
    info_japan->setText(QString::number(counts.japan));
    info_asia->setText(QString::number(counts.asia));
    info_unknown->setText(QString::number(counts.unknown));
}

namespace {

// What the last tagging wrote: each title as its row shows it, and the ID
// it was tagged by. A game whose title and ID are still those very strings
// is tagged and shown already; every edit of either stores a new string.
struct Tagged {
    QPointer<ListBox> rows;
    QStringList titles;
    QStringList ids;
};

} // namespace

void mainWindow::AddRegionCodes()
{
    ListBox* games = gameListWindow::instance()->gameList;
    static Tagged last;
    if (last.rows != games)
        last = Tagged{games, {}, {}};
    last.titles.resize(g::array_game.size());
    last.ids.resize(g::array_game.size());
    for (qsizetype i = 0; i < g::array_game.size(); ++i) {
        const QString id = g::array_id.value(i);
        if (!last.titles.at(i).isNull() && regions::SameString(last.titles.at(i), g::array_game.at(i))
            && regions::SameString(last.ids.at(i), id))
            continue;
        g::array_game[i] = regions::Retag(g::array_game.at(i), id);
        games->SetCell(int(i), 0, g::array_game.at(i));
        last.titles[i] = g::array_game.at(i);
        last.ids[i] = id;
    }
}
