#pragma once

// A push button that never takes the keyboard focus: clicking it leaves the
// focus where it was.
#include <QPushButton>

class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);
};
