#pragma once

// Keeping windows wholly on the screen. A large scale factor or font makes a
// fixed-size window larger than the window manager expects, and it may
// place it partly off the screen, where its buttons cannot be reached.
#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// Where a frame of the size of frame goes to lie within area, moved the
// least: its own place when it lies within already. A frame larger than
// area keeps its top-left corner (title bar and first controls) on it.
QPoint placeInside(const QRect& frame, const QRect& area);

// The available part of the screen that holds most of the window (the
// primary screen when it is on none).
QRect availableArea(const QWidget* window);

// Moves the window so that its frame lies on the available part of its
// screen, whenever it is shown; where the user moves it later is the user's.
void keepOnScreenWhenShown(QWidget* window);

} // namespace platform
