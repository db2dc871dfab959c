#include "platform/ui/elidinglabel.h"

#include "platform/ui/textcut.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace {

// Where the text's last sentence starts: the space after the ".", "!" or
// "?" that ends the sentence before it; -1 for a text of one sentence.
qsizetype lastSentenceBreak(const QString& text)
{
    for (qsizetype i = text.size() - 2; i > 0; --i) {
        const QChar end = text.at(i - 1);
        if (text.at(i) == u' ' && text.at(i + 1) != u' ' && (end == u'.' || end == u'!' || end == u'?'))
            return i;
    }
    return -1;
}

} // namespace

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ElidingLabel::SetKeepsLastSentence(bool keeps)
{
    keepsLastSentence_ = keeps;
    update();
}

QString ElidingLabel::shownText() const
{
    const int width = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    // Only what can show is ever laid out; a sentence that ends in the cut
    // holds the "…" and is too wide to keep.
    const QString cut = platform::cutEndsToWidth(text(), width);
    const qsizetype lastSentence = keepsLastSentence_ ? lastSentenceBreak(cut) : -1;
    if (lastSentence > 0 && metrics.horizontalAdvance(cut) > width) {
        const QString last = cut.mid(lastSentence);
        const QString start = metrics.elidedText(cut.left(lastSentence), Qt::ElideRight,
                                                 width - metrics.horizontalAdvance(last));
        // A report never shows without its first word.
        if (start.size() > cut.indexOf(u' '))
            return start + last;
    }
    return metrics.elidedText(cut, Qt::ElideMiddle, width);
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    // As a plain-text label paints its text, with the shown text.
    QPainter painter(this);
    drawFrame(&painter);
    const QString shown = shownText();
    const bool rightToLeft = shown.isRightToLeft();
    const int flags = QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, alignment())
        | (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    const QString tip = wholeTextTip();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    return true;
}

QString ElidingLabel::wholeTextTip() const
{
    if (shownText() == text())
        return QString();
    // A tooltip lays its text out whole before it shows.
    constexpr qsizetype kToolTipEnds = 1000;
    QString tip = platform::cutEnds(text(), kToolTipEnds);
    // A tooltip reads what looks like markup as markup; a name from the
    // file shows as it is.
    if (Qt::mightBeRichText(tip))
        tip = Qt::convertFromPlainText(tip, Qt::WhiteSpaceNoWrap);
    return tip;
}
