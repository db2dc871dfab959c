// Not built yet.
#include "mainwindow/mainwindow.h"

void mainWindow::Open()
{
}
