/*
 * Keeps one backdrop picture and paints it unscaled at the widget's top-left corner; setting a new
 * picture schedules a repaint.
 */
#include "platform/ui/canvas.h"

#include <QPainter>

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const QPixmap& picture)
{
    backdrop_ = picture;
    update();
}

QPixmap Canvas::Backdrop() const
{
    return backdrop_;
}

void Canvas::paintEvent(QPaintEvent*)
{
    // Drawn the same whether enabled or not.
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop_);
}
