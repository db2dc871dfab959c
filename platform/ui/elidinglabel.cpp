#include "platform/ui/elidinglabel.h"

#include "platform/ui/textcut.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

QString ElidingLabel::shownText() const
{
    const int width = contentsRect().width();
    return fontMetrics().elidedText(platform::cutEndsToWidth(text(), width), Qt::ElideMiddle, width);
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
