#include "platform/ui/bevelbutton.h"

#include "platform/ui/listbox.h"

BevelButton::BevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    // Connected before any handler, so it runs first.
    connect(this, &QAbstractButton::clicked, this, &ListBox::EndOpenEdits);
}
