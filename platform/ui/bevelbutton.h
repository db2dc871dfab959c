#pragma once

// A push button that never takes the keyboard focus: clicking it leaves the
// focus where it was. As it takes no focus from an open cell, a click first
// ends every open cell edit, before the button's own handlers run.
#include <QPushButton>

class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);
};

// A button as the windows lay them out: named for findChild, its caption in
// the 12-pixel button font.
BevelButton* MakeBevelButton(QWidget* parent, const QString& name, const QString& caption);
