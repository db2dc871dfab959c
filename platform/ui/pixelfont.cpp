/*
 * Changes a widget's font to a pixel size when one above zero is given, and to the bold and italic
 * flags asked for.
 */
#include "platform/ui/pixelfont.h"

#include <QFont>
#include <QWidget>

void SetPixelSize(QWidget* w, int pixels, bool bold, bool italic)
{
    QFont font = w->font();
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    w->setFont(font);
}
