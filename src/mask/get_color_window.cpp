#include "mask/get_color_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vantelle {

TGetColorWindow* GetColorWindow = nullptr;

TMaskShape::TMaskShape(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Shape1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMaskShape::setBrushColor(const QColor& colour)
{
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void TMaskShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), brush_);
    // One-pixel black outline just inside the edges.
    painter.fillRect(0, 0, w, 1, Qt::black);
    painter.fillRect(0, h - 1, w, 1, Qt::black);
    painter.fillRect(0, 0, 1, h, Qt::black);
    painter.fillRect(w - 1, 0, 1, h, Qt::black);
}

// A sizeable tool window with a thin caption bar and no caption buttons or system menu.
TGetColorWindow::TGetColorWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("GetColorWindow"));
    setWindowTitle(QString());
    // Closing the main window ends the program even while the tint is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    Shape1 = new TMaskShape(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Shape1);

    move(designLeft, designTop);
    resize(designWidth, designHeight);
    setAlphaBlendValue(designAlpha);
}

void TGetColorWindow::setMaskColor(const QColor& colour)
{
    Shape1->setBrushColor(colour);
}

QColor TGetColorWindow::maskColor() const
{
    return Shape1->brushColor();
}

void TGetColorWindow::setAlphaBlendValue(int value)
{
    setWindowOpacity(std::clamp(value, 0, 255) / 255.0);
}

int TGetColorWindow::alphaBlendValue() const
{
    return static_cast<int>(std::lround(windowOpacity() * 255.0));
}

void TGetColorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The design gives the outer size; the frame is only known once the window is mapped, and
    // only the first showing adjusts it so that later showings keep what the user made of it.
    if (!outerSizeFixed_) {
        outerSizeFixed_ = true;
        const QSize frame = frameGeometry().size() - size();
        if (frame.width() > 0 || frame.height() > 0)
            resize(designWidth - frame.width(), designHeight - frame.height());
    }
}

void TGetColorWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace vantelle
