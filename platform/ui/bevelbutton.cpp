#include "platform/ui/bevelbutton.h"

#include "platform/ui/listbox.h"
#include "platform/ui/pixelfont.h"

BevelButton::BevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    // Connected before any handler, so it runs first.
    connect(this, &QAbstractButton::clicked, this, &ListBox::EndOpenEdits);
}

BevelButton* MakeBevelButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new BevelButton(caption, parent);
    button->setObjectName(name);
    SetPixelSize(button, 12);
    return button;
}
