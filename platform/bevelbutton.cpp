/*
 * Builds a push button that takes no focus and is never auto-default.
 */
#include "platform/bevelbutton.h"

BevelButton::BevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}
