#include "platform/ui/textcut.h"

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

// How many characters from an end can show in width pixels.
qsizetype visibleCount(int width)
{
    return qsizetype(qMax(width, 0)) + 1;
}

// The first n characters, one fewer rather than half a surrogate pair.
QString startOf(const QString& text, qsizetype n)
{
    return text.left(cutPoint(text, n));
}

// The last n characters, one fewer rather than half a surrogate pair.
QString endOf(const QString& text, qsizetype n)
{
    return text.right(n > 0 && text.at(text.size() - n).isLowSurrogate() ? n - 1 : n);
}

} // namespace

QString cutToWidth(const QString& text, int width)
{
    const qsizetype n = visibleCount(width);
    return text.size() <= n ? text : startOf(text, n) + kEllipsis;
}

QString cutEndsToWidth(const QString& text, int width)
{
    return cutEnds(text, visibleCount(width));
}

QString cutEnds(const QString& text, qsizetype n)
{
    return text.size() <= 2 * n ? text : startOf(text, n) + kEllipsis + endOf(text, n);
}

qsizetype cutPoint(const QString& text, qsizetype n)
{
    if (n >= text.size())
        return text.size();
    return n > 0 && text.at(n - 1).isHighSurrogate() ? n - 1 : qMax<qsizetype>(n, 0);
}

} // namespace platform
