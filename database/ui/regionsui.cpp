#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "database/regions.h"
#include "editor/ui/gamelistwindow.h"

#include <QLabel>

void mainWindow::GetInfo()
{
    // Every title and cheat-name edit asks again; only what changed since
    // the last count is counted again.
    const regions::DatabaseCounts counts = g::counted.Count(g::array_game, g::array_description, g::array_id);
    info_ng->setText(QString::number(counts.games));
    info_nc->setText(QString::number(counts.codes));
    info_usa->setText(QString::number(counts.usa));
    info_europe->setText(QString::number(counts.europe));
    info_japan->setText(QString::number(counts.japan));
    info_asia->setText(QString::number(counts.asia));
    info_unknown->setText(QString::number(counts.unknown));
}

void mainWindow::AddRegionCodes()
{
    gameListWindow::instance()->TagTitles();
}
