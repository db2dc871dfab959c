#include "mainwindow/mainwindow.h"

#include "database/cheatdb.h"
#include "database/g.h"
#include "database/prefsfile.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/writereport.h"
#include "platform/safefile.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "resources/resources.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace {

// Where the plug-in keeps its database on a memory card.
const QString kCardDatabase = QStringLiteral("dh/cheat.db");

// The first mounted volume that holds the plug-in's database, or "".
QString databaseOnCard()
{
    for (const QString& volume : platform::mountedVolumes()) {
        const QString candidate = QDir(volume).filePath(kCardDatabase);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

void mainWindow::openDBButton_Action()
{
    OpenFile();
}

void mainWindow::saveDBButton_Action()
{
    // Text still being typed in a cell belongs in the saved file.
    ListBox::EndOpenEdits();
    AddRegionCodes();
    SaveFile();
}

bool mainWindow::_menu_open_Action()
{
    OpenFile();
    return false;
}

bool mainWindow::_menu_save_Action()
{
    saveDBButton_Action();
    return false;
}

void mainWindow::OpenFile()
{
    QString candidate;
    if (!platform::optionKeyDown()) {
        candidate = platform::chooseOpenFile(this, QStringLiteral("Select your cheat.db file"),
                                             platform::initialDocumentsFolder());
        if (candidate.isEmpty())
            return;
    } else {
        candidate = databaseOnCard();
        if (candidate.isEmpty()) {
            ReportStatus(StatusKind::error, QStringLiteral("Error: Please connect a PSP with Zembrin installed!"));
            return;
        }
    }

    // Memory cards are FAT and often hold CHEAT.DB.
    if (!IsCheatDbName(candidate)) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: Not a valid cheat.db file!"));
        return;
    }
    QString refusal;
    if (!LoadDatabase(candidate, &refusal)) {
        ReportStatus(StatusKind::error, refusal);
        return;
    }
    // The lines the reader did not keep are gone at the next Save: the
    // user hears of them now.
    ReportStatus(StatusKind::success, WithLinesNotKept(QStringLiteral("Cheat.db loaded successfully!")));
    GetInfo();
    AddRegionCodes();
}

void mainWindow::SaveFile()
{
    if (g::f.isEmpty() || !QFileInfo::exists(g::f)) {
        ReportStatus(StatusKind::error,
                     QStringLiteral("Save Error: Could not find Cheat.DB, it may have been moved or deleted."));
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A line end inside a field would break the file into other games and
    // cheats: nothing is written then. A full card leaves the old file as
    // it was; where even that failed, the user still has the database.
    const WriteResult result = WriteDatabase(buffer) ? WriteFileSafely(g::f, buffer.data()) : WriteResult::leftAsItWas;
    if (result != WriteResult::written) {
        ReportStatus(StatusKind::error, FailedWriteReport(WrittenFile::database, result));
        return;
    }
    platform::PlaySound(Glassy());
    ReportStatus(StatusKind::success, QStringLiteral("Save Success: File saved successfully!"));
}

bool mainWindow::LoadDatabase(const QString& path, QString* refusal)
{
    // Read it all before anything in memory is replaced: a file that cannot
    // be read leaves the open database as it was.
    std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        if (refusal)
            *refusal = QStringLiteral("Error: Could not read cheat.db");
        return false;
    }
    // Opened, such a file would be saved back empty.
    if (!bytes->isEmpty() && !HoldsGame(*bytes)) {
        if (refusal)
            *refusal = QStringLiteral("Error: Not a valid cheat.db file!");
        return false;
    }

    // Text still being typed belongs to the database it was typed for.
    ListBox::EndOpenEdits();
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadDatabase(buffer);
    g::f = QFileInfo(path).absoluteFilePath();
    RefillListsFromDatabase();

    saveDBButton->setEnabled(true);
    gameListButton->setEnabled(true);
    updateButton->setEnabled(true);
    gameListWindow* games = gameListWindow::instance();
    games->gameList->setEnabled(true);
    games->addGame->setEnabled(true);
    EnableMenuItems();
    return true;
}
