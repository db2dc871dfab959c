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
