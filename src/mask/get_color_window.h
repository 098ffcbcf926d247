#pragma once
// The colour mask window: a small always-on-top tool window filled with one colour, which the
// window system blends with whatever lies beneath at an adjustable opacity. It has no
// behaviour of its own; the main window's control bar (mask_control_bar.h) drives it.

#include <QColor>
#include <QWidget>

namespace vantelle {

// The one child of the mask window: a rectangle with a one-pixel black frame, filled with the
// mask colour.
class TMaskShape : public QWidget {
    Q_OBJECT
public:
    explicit TMaskShape(QWidget* parent = nullptr);

    QColor brushColor() const { return brush_; }
    // Repaints only when the colour really changes.
    void setBrushColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

class TGetColorWindow : public QWidget {
    Q_OBJECT
public:
    // The design's place and outer size on the screen, and the opacity at start.
    static constexpr int designLeft = 17;
    static constexpr int designTop = 40;
    static constexpr int designWidth = 263;
    static constexpr int designHeight = 166;
    static constexpr int designAlpha = 128;

    explicit TGetColorWindow(QWidget* parent = nullptr);

    TMaskShape* Shape1 = nullptr;

    // The mask colour is the shape's brush colour.
    void setMaskColor(const QColor& colour);
    QColor maskColor() const;
    // Opacity as one alpha value for the whole window: 0 fully transparent to 255 opaque.
    void setAlphaBlendValue(int value);
    int alphaBlendValue() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Only the Tools menu command hides the window; a window manager's close request (Alt+F4)
    // is refused so that the window, the menu's check mark and the bar stay in step.
    void closeEvent(QCloseEvent* event) override;

private:
    bool outerSizeFixed_ = false;
};

// The application's one mask window, created hidden at start-up after the main window and the
// code window. The control bar's handlers reach it through this reference.
extern TGetColorWindow* GetColorWindow;

} // namespace vantelle
