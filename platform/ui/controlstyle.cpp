/*
 * Makes named buttons with their captions in a 12-pixel font, changing only the size, weight and
 * slant of a widget's current font.
 */
#include "platform/ui/controlstyle.h"

#include "platform/ui/bevelbutton.h"

#include <QFont>
#include <QWidget>

void SetPixelSize(QWidget* w, int pixels, bool bold, bool italic)
{
    QFont font = w->font();
    // Zero or a negative size keeps the font's own size.
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    w->setFont(font);
}

BevelButton* MakeBevelButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new BevelButton(caption, parent);
    button->setObjectName(name);
    SetPixelSize(button, 12);
    return button;
}
