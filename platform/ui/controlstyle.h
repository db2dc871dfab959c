#pragma once

// How the windows dress their controls. Text is sized in pixels, so a layout
// drawn to the pixel keeps its text whatever the screen's resolution.
class BevelButton;
class QString;
class QWidget;

// Sets the widget's font to that pixel size (0 keeps its size), bold and
// italic as asked.
void SetPixelSize(QWidget* w, int pixels, bool bold = false, bool italic = false);

// A button as the windows lay them out: named for findChild, its caption in
// the 12-pixel button font.
BevelButton* MakeBevelButton(QWidget* parent, const QString& name, const QString& caption);
