// Not built yet.
#include "mainwindow/mainwindow.h"

// Every handler here has an empty body; the menu action only returns false, so no download starts.
void mainWindow::Update()
{
}

void mainWindow::updateButton_Action()
{
}

bool mainWindow::_menu_update_Action()
{
    return false;
}

void mainWindow::web_Error(int)
{
}

void mainWindow::web_DownloadComplete(const QString&, int, const HttpHeaders&, const QString&)
{
}

void mainWindow::web_ReceiveProgress(qint64, qint64, const QByteArray&)
{
}
