#include "platform/ui/elidinglabel.h"

#include "platform/ui/textcut.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ElidingLabel::setText(const QString& text)
{
    QLabel::setText(text);
    updateToolTip();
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

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateToolTip();
}

void ElidingLabel::updateToolTip()
{
    const QString shown = shownText();
    if (shown == text()) {
        setToolTip(QString());
        return;
    }
    // A tooltip lays its text out whole before it shows.
    constexpr qsizetype kToolTipEnds = 1000;
    QString tip = platform::cutEnds(text(), kToolTipEnds);
    // A tooltip reads what looks like markup as markup; a name from the
    // file shows as it is.
    if (Qt::mightBeRichText(tip))
        tip = Qt::convertFromPlainText(tip, Qt::WhiteSpaceNoWrap);
    setToolTip(tip);
}
