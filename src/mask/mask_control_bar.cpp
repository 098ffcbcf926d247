/*
 * Builds the mask window's control bar (drag handle, opacity slider, four tint buttons) and moves
 * it between the main window's two docks or a floating tool window. Every button and slider
 * handler acts on the global GetColorWindow and does nothing while it is null. The handle marks a
 * left-button drag once it passes the platform's start-drag distance, and on release calls dropAt.
 * dropAt docks the bar into the dock under the cursor or floats it there. Each move reparents the
 * bar, which hides it, so the move records the bar's own hidden state first and restores it
 * afterwards.
 */
#include "mask/mask_control_bar.h"

#include "mask/get_color_window.h"
#include "slots/palette_picture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace vantelle {

namespace {

// A 15 x 15 glyph: 13 x 13 of pure colour inside a one-pixel transparent ring.
QIcon tintGlyph(const QColor& colour)
{
    // A new QPixmap's contents are undefined, so it is cleared first to keep the one-pixel ring
    // transparent.
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, 13, 13, colour);
    painter.end();
    return QIcon(pixmap);
}

// A 22 x 20 colour palette: six swatches in a frame.
QToolButton* tintButton(QWidget* panel, const char* name, int x, const QIcon& glyph, QSize glyphSize)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true); // flat
    button->setIcon(glyph);
    button->setIconSize(glyphSize);
    button->setGeometry(x, 0, 23, 22);
    return button;
}

// A dock that is null, already deleted or hidden never counts as under the cursor, so a drop over
// it floats the bar.
bool containsGlobal(const QWidget* widget, const QPoint& globalPos)
{
    return widget && widget->isVisible()
        && widget->rect().contains(widget->mapFromGlobal(globalPos));
}

} // namespace

TBarHandle::TBarHandle(TMaskControlBar* bar)
    : QWidget(bar), bar_(bar)
{
    setObjectName(QStringLiteral("TBDragHandle"));
    setCursor(Qt::SizeAllCursor);
    setFixedSize(designSize);
}

QSize TBarHandle::sizeHint() const
{
    return designSize;
}

void TBarHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Two grooves at x 3 and 6, each a light line followed by a dark one, inset three pixels at
    // top and bottom.
    for (int x : {3, 6}) {
        painter.fillRect(x, 3, 1, height() - 6, palette().color(QPalette::Light));
        painter.fillRect(x + 1, 3, 1, height() - 6, palette().color(QPalette::Dark));
    }
}

void TBarHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->globalPosition().toPoint();
        // Reset on every press, so a click without movement never moves the bar.
        dragging_ = false;
    }
    QWidget::mousePressEvent(event);
}

void TBarHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Distance is measured from the press point; for example, moving from (100,50) to (104,56)
    // gives a Manhattan length of 10.
    if ((event->buttons() & Qt::LeftButton)
        && (event->globalPosition().toPoint() - pressedAt_).manhattanLength()
               >= QApplication::startDragDistance())
        dragging_ = true;
    QWidget::mouseMoveEvent(event);
}

void TBarHandle::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a completed drag moves the bar; the release is then consumed and not passed on.
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        bar_->dropAt(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

TMaskControlBar::TMaskControlBar(ColourChooser chooseColour, QWidget* topDock,
                                 QWidget* bottomDock)
    : QToolBar(QStringLiteral("遮罩窗控制"), topDock),
      chooseColour_(std::move(chooseColour)),
      topDock_(topDock),
      bottomDock_(bottomDock)
{
    setObjectName(QStringLiteral("TBToolbar2"));
    // Outside a QMainWindow the toolbar's own move handle does nothing; ours does the moving.
    setMovable(false);
    setFloatable(false);
    setContentsMargins(0, 0, 0, 0);
    if (layout()) {
        layout()->setContentsMargins(0, 0, 0, 0);
        layout()->setSpacing(0);
    }
    // Taken before any fitDock enlarges a dock, so restoreDock can put each dock back to these
    // rectangles.
    if (topDock_)
        topDesign_ = topDock_->geometry();
    if (bottomDock_)
        bottomDesign_ = bottomDock_->geometry();

    Handle = new TBarHandle(this);
    addWidget(Handle);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(281, 21);
    Label8 = new QLabel(QStringLiteral("透明度："), Panel1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(1, 1, 48, 19);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(49, 1, 231, 19);
    TrackBar1->setRange(0, 255);
    // Starts at the mask window's start alpha, so the two agree without a valueChanged signal.
    TrackBar1->setValue(TGetColorWindow::designAlpha);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setSingleStep(1);
    addWidget(Panel1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedSize(84, 20);
    Set_R = tintButton(Panel2, "Set_R", 0, tintGlyph(QColor(255, 0, 0)), QSize(15, 15));
    Set_G = tintButton(Panel2, "Set_G", 20, tintGlyph(QColor(0, 255, 0)), QSize(15, 15));
    Set_B = tintButton(Panel2, "Set_B", 40, tintGlyph(QColor(0, 0, 255)), QSize(15, 15));
    Set_C = tintButton(Panel2, "Set_C", 60, QIcon(QPixmap::fromImage(PaletteWindowPicture())),
                       QSize(kPalettePictureWidth, kPalettePictureHeight));
    addWidget(Panel2);

    connect(Set_R, &QToolButton::clicked, this, &TMaskControlBar::Set_RClick);
    connect(Set_G, &QToolButton::clicked, this, &TMaskControlBar::Set_GClick);
    connect(Set_B, &QToolButton::clicked, this, &TMaskControlBar::Set_BClick);
    connect(Set_C, &QToolButton::clicked, this, &TMaskControlBar::Set_CClick);
    connect(TrackBar1, &QSlider::valueChanged, this, &TMaskControlBar::TrackBar1Change);

    dock_ = topDock_;
    move(0, 0);
    hide();
}

void TMaskControlBar::Set_RClick()
{
    if (GetColorWindow)
        GetColorWindow->setMaskColor(QColor(255, 0, 0));
}

void TMaskControlBar::Set_GClick()
{
    if (GetColorWindow)
        GetColorWindow->setMaskColor(QColor(0, 255, 0));
}

void TMaskControlBar::Set_BClick()
{
    if (GetColorWindow)
        GetColorWindow->setMaskColor(QColor(0, 0, 255));
}

void TMaskControlBar::Set_CClick()
{
    // Cancelling the dialog, or having no chooser, leaves the mask colour unchanged.
    if (!chooseColour_ || !GetColorWindow)
        return;
    if (const std::optional<QColor> colour = chooseColour_())
        GetColorWindow->setMaskColor(*colour);
}

void TMaskControlBar::TrackBar1Change(int position)
{
    if (GetColorWindow)
        GetColorWindow->setAlphaBlendValue(position);
}

void TMaskControlBar::fitDock(QWidget* dock)
{
    // A dock grows to hold the bar, away from the window edge it lies along; the window's
    // other controls stay where they are.
    const int height = sizeHint().height();
    // The bottom dock keeps its bottom edge and grows upward. For example, a design rectangle with
    // top 400 and height 10 and a bar height of 26 becomes top 384, height 26. Docks already tall
    // enough keep their geometry.
    if (dock == bottomDock_ && bottomDesign_.height() < height) {
        const int bottom = bottomDesign_.top() + bottomDesign_.height();
        dock->setGeometry(bottomDesign_.left(), bottom - height, bottomDesign_.width(), height);
    } else if (dock == topDock_ && topDesign_.height() < height) {
        dock->setGeometry(topDesign_.left(), topDesign_.top(), topDesign_.width(), height);
    }
    // Raised so the enlarged dock is drawn over the sibling controls it now covers.
    dock->raise();
}

void TMaskControlBar::restoreDock(QWidget* dock)
{
    // A null dock (the bar floating) leaves both docks untouched.
    if (dock && dock == bottomDock_)
        dock->setGeometry(bottomDesign_);
    else if (dock && dock == topDock_)
        dock->setGeometry(topDesign_);
}

void TMaskControlBar::dockInto(QWidget* dock)
{
    if (!dock || (dock != topDock_ && dock != bottomDock_))
        return;
    // Uses isHidden rather than isVisible, so the bar's own state is kept even when its dock is
    // not on screen.
    const bool shown = !isHidden();
    // Dropping into the same dock skips the restore; fitDock then applies the same size again.
    if (dock_ != dock)
        restoreDock(dock_);
    // setParent hides the bar, which is why setVisible(shown) follows.
    setParent(dock, Qt::Widget);
    dock_ = dock;
    move(0, 0);
    fitDock(dock);
    setVisible(shown);
}

void TMaskControlBar::floatAt(const QPoint& globalPos)
{
    const bool shown = !isHidden();
    // The tool window is owned by the main window; with the top dock gone it has no owner.
    QWidget* owner = (topDock_ ? topDock_->window() : nullptr);
    // Runs before dock_ is cleared, because restoreDock needs to know which dock the bar is
    // leaving.
    restoreDock(dock_);
    dock_ = nullptr;
    // A tool window of the main window with the bar's caption and no close button: the bar
    // only goes away together with the mask window.
    setParent(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("遮罩窗控制"));
    // For a window, move places the frame's top-left corner at globalPos.
    move(globalPos);
    setVisible(shown);
}

void TMaskControlBar::dropAt(const QPoint& globalPos)
{
    if (containsGlobal(topDock_, globalPos))
        dockInto(topDock_);
    else if (containsGlobal(bottomDock_, globalPos))
        dockInto(bottomDock_);
    else
        floatAt(globalPos);
}

void TMaskControlBar::closeEvent(QCloseEvent* event)
{
    // Every close request is refused, whether the bar is docked or floating.
    event->ignore();
}

void toggleMaskWindow(TGetColorWindow& mask, QAction& menuItem, QWidget& bar)
{
    // The window's visibility is inverted on its own course, independent of the menu item's mark.
    mask.setVisible(mask.isHidden());
    // The action has already inverted its mark, so the bar follows the new state.
    bar.setVisible(menuItem.isChecked());
}

} // namespace vantelle
