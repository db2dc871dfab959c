#include "mainwindow/mainwindow.h"

#include "database/cheatdb.h"
#include "database/g.h"
#include "mainwindow/writereport.h"
#include "online/download.h"
#include "online/server.h"
#include "platform/safefile.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "resources/resources.h"

#include <QBuffer>

void mainWindow::Update()
{
    ReportStatus(StatusKind::pending, QStringLiteral("Connecting to server... Please Wait..."));
    g::dl = platform::preferencesFolder() + QStringLiteral("/Zembrin Download Data");
    web->Get(UpdateDownloadUrl(), g::dl);
}

void mainWindow::updateButton_Action()
{
    Update();
}

bool mainWindow::_menu_update_Action()
{
    Update();
    return false;
}

void mainWindow::web_Error(int)
{
    ReportStatus(StatusKind::error, QStringLiteral("Error: Could not receive Cheat.db"));
}

void mainWindow::web_DownloadComplete(const QString&, int httpStatus, const HttpHeaders& headers, const QString& file)
{
    // The whole reply is read and judged before anything in memory changes:
    // an error page, an empty or a cut-off reply must not replace the
    // user's database, nor the download file's earlier database.
    const std::optional<QByteArray> read = ReadWholeFile(file);
    if (!read || !DownloadUsable(httpStatus, headers, *read)) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: Could not receive Cheat.db"));
        return;
    }
    if (const WriteResult result = WriteFileSafely(g::dl, *read); result != WriteResult::written) {
        ReportStatus(StatusKind::error, FailedWriteReport(WrittenFile::download, result));
        return;
    }
    QByteArray body = *read;

    // Text still being typed belongs to the database it was typed for.
    ListBox::EndOpenEdits();
    platform::PlaySound(Glassy());
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    ReadDatabase(buffer);
    buffer.close();
    RefillListsFromDatabase();
    // Told after the read: what it did not keep, the next Save drops.
    ReportStatus(StatusKind::success, WithLinesNotKept(QStringLiteral("Update successful. Please save your database")));
}

void mainWindow::web_ReceiveProgress(qint64, qint64, const QByteArray&)
{
    ReportStatus(StatusKind::pending, QStringLiteral("Downloading... Please Wait..."));
}
