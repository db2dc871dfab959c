/*
 * A borderless widget that fills its whole rectangle with an antialiased ellipse in the held
 * colour, repainting whenever that colour is set.
 */
#include "platform/ui/oval.h"

#include <QPainter>

Oval::Oval(QWidget* parent)
    : QWidget(parent)
{
}

QColor Oval::FillColor() const
{
    return fill_;
}

void Oval::SetFillColor(const QColor& color)
{
    fill_ = color;
    update();
}

void Oval::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(rect());
}
