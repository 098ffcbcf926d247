// A plain filled rectangle with its outline pen cleared: it paints its bounds less the last
// column and the last row, so neighbours whose bounds overlap by one pixel do not overlap in
// what they paint. Stacking follows creation order among siblings. Mouse presses and moves
// anywhere in the bounds, painted or not, are reported.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace vantelle {

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    QColor brushColor() const { return brush_; }
    // Repaints only when the colour really changes.
    void setBrushColor(const QColor& colour);

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMoved(Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QColor brush_ = Qt::white;
};

} // namespace vantelle
