/*
 * Shows a status message: the text goes to the message label, both ovals take the kind's colour,
 * and an error also beeps.
 */
#include "mainwindow/mainwindow.h"

#include "platform/ui/machine.h"
#include "platform/ui/oval.h"

#include <QLabel>

namespace {

QColor colourOf(StatusKind kind)
{
    switch (kind) {
    case StatusKind::success:
        return QColor(0x00, 0xFF, 0x00);
    case StatusKind::pending:
        return QColor(0x00, 0x00, 0xFF);
    case StatusKind::error:
        break;
    }
    // Error, and any value outside the listed cases, falls through to red.
    return QColor(0xFF, 0x00, 0x00);
}

} // namespace

void mainWindow::ReportStatus(StatusKind kind, const QString& text)
{
    message->setText(text);
    msg1->SetFillColor(colourOf(kind));
    msg2->SetFillColor(colourOf(kind));
    if (kind == StatusKind::error)
        platform::Beep();
}
