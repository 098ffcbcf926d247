/*
 * A filled rectangle widget that repaints only on a real colour change and forwards mouse presses
 * and moves as signals with widget-local positions.
 */
#include "platform/shape.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantelle {

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    // Moves are reported without a button held, for the hover marking.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TShape::setBrushColor(const QColor& colour)
{
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    // Below 2 pixels the filled rectangle would be empty.
    if (width() < 2 || height() < 2)
        return;
    QPainter painter(this);
    // For a 10 x 10 widget this fills 9 x 9 from the origin, leaving the last column and row
    // unpainted.
    painter.fillRect(QRect(0, 0, width() - 1, height() - 1), brush_);
}

void TShape::mousePressEvent(QMouseEvent* e)
{
    emit mousePressed(e->button(), e->modifiers(), e->position().toPoint());
}

void TShape::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved(e->modifiers(), e->position().toPoint());
}

} // namespace vantelle
