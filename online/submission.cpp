// Not built yet.
#include "mainwindow/mainwindow.h"

// Every method here has an empty body; the progress handler only returns false, so none of them
// changes any state.
void mainWindow::GenerateVerify()
{
}

void mainWindow::submit_submitButton_Action()
{
}

void mainWindow::submitCheat_Error(int)
{
}

bool mainWindow::submitCheat_SendProgress(qint64, qint64)
{
    return false;
}

void mainWindow::submitCheat_PageReceived(const QString&, int, const HttpHeaders&, const QByteArray&)
{
}
