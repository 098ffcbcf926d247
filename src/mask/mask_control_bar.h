#pragma once
// The mask window's control bar: a toolbar of the main window with the opacity track bar and
// four tint buttons. It sits in a dock strip of the main window (at the top at start), can be
// dragged by its handle into the other dock or out of the window to float in a small window
// of its own, and keeps its place while it is hidden.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QToolBar>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QSlider;
class QToolButton;

namespace vantelle {

class TGetColorWindow;
class TMaskControlBar;

// Runs the main window's shared colour dialog as it stands (no preset colour) and returns the
// chosen colour when the user confirms, nothing when the user cancels.
using ColourChooser = std::function<std::optional<QColor>()>;

// The grip at the bar's leading edge. Dragging it and letting go moves the bar.
class TBarHandle : public QWidget {
    Q_OBJECT
public:
    explicit TBarHandle(TMaskControlBar* bar);
    static constexpr QSize designSize{9, 22};
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TMaskControlBar* bar_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

class TMaskControlBar : public QToolBar {
    Q_OBJECT
public:
    // The bar starts docked in topDock (its parent) and hidden. bottomDock may be null. The
    // handlers act on GetColorWindow, which may be created after the bar.
    TMaskControlBar(ColourChooser chooseColour, QWidget* topDock, QWidget* bottomDock);

    QWidget* Panel1;
    QLabel* Label8;
    QSlider* TrackBar1;
    QWidget* Panel2;
    QToolButton* Set_R;
    QToolButton* Set_G;
    QToolButton* Set_B;
    QToolButton* Set_C;
    TBarHandle* Handle;

    void Set_RClick();
    void Set_GClick();
    void Set_BClick();
    void Set_CClick();
    void TrackBar1Change(int position);

    // Where the bar is: in one of the two docks, or floating in a window of its own.
    QWidget* currentDock() const { return dock_; }
    bool isFloating() const { return dock_ == nullptr; }

    // Moves the bar into dock (one of the two given at construction), keeping it shown or hidden.
    void dockInto(QWidget* dock);
    // Takes the bar out of its dock into a small tool window whose frame stands at globalPos.
    void floatAt(const QPoint& globalPos);
    // What letting go of the handle at globalPos does: dock into the dock under it, or float.
    void dropAt(const QPoint& globalPos);

    QWidget* topDock() const { return topDock_.data(); }
    QWidget* bottomDock() const { return bottomDock_.data(); }

protected:
    // Floating, the bar has no close button; a window manager's close request is refused too,
    // so that it goes away only together with the mask window.
    void closeEvent(QCloseEvent* event) override;

private:
    void fitDock(QWidget* dock);
    void restoreDock(QWidget* dock);

    ColourChooser chooseColour_;
    QPointer<QWidget> topDock_;
    QPointer<QWidget> bottomDock_;
    QRect topDesign_;
    QRect bottomDesign_;
    QWidget* dock_ = nullptr;
};

// "颜色遮罩窗(&W)": shows or hides the mask window and shows the bar exactly when the menu item
// is checked. The item is a checkable QAction, and triggering one (a click, its shortcut,
// QAction::trigger) inverts its check mark before the handler runs; so call this from the
// item's triggered handler. The three states each keep their own course: the window's
// visibility is inverted, the mark is inverted by the action, the bar copies the mark.
void toggleMaskWindow(TGetColorWindow& mask, QAction& menuItem, QWidget& bar);

} // namespace vantelle
