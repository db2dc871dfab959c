#pragma once

// The windows size their text in pixels, so a layout drawn to the pixel
// keeps its text whatever the screen's resolution.
class QWidget;

// Sets the widget's font to that pixel size (0 keeps its size), bold and
// italic as asked.
void SetPixelSize(QWidget* w, int pixels, bool bold = false, bool italic = false);
