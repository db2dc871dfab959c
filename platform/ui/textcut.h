#pragma once

// The part of a text that a one-line control can show in a given width,
// taken without laying the whole text out (a text can be megabytes long):
// no character that advances is narrower than a pixel, so no more
// characters than pixels from either end can ever show. The style or the
// font metrics then elide what is left to what really fits.
#include <QString>

namespace platform {

// The text, or its start cut so, followed by "…".
QString cutToWidth(const QString& text, int width);

// The text, or its start and its end, each cut so, with "…" between them.
QString cutEndsToWidth(const QString& text, int width);

// The text, or its first and its last n characters with "…" between them.
QString cutEnds(const QString& text, qsizetype n);

// Where the text's first n characters end: n, or one fewer rather than half
// a surrogate pair; the text's length when it is no longer.
qsizetype cutPoint(const QString& text, qsizetype n);

} // namespace platform
