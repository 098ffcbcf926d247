// The ways of choosing a colour besides typing it, as parts of the main window: the colour
// dialog buttons, pointing at the preview and the hover marking of its slots, and taking the
// colour of a screen pixel with Ctrl+Alt and any key.
#include "app/main_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include "platform/app_shell.h"
#include "platform/convert.h"
#include "platform/key_preview.h"
#include "platform/label_colour.h"
#include "platform/screen_pixel.h"
#include "slots/hover_marking.h"
#include "slots/palette_picture.h"
#include "slots/slot_table.h"

namespace vantelle {

bool BlinkPhase = false;

QColor HoverMarkColour(int labelSlot, int hoverSlot, bool phase)
{
    if (labelSlot != hoverSlot)
        return Qt::black;
    return phase ? QColor(255, 0, 0) : QColor(0, 255, 0);
}

namespace {

// Reports a mouse move on the bare background of the client area: over a child control
// (the group box, a dock, a shape) the move is not the window's own, even when the child
// lets it travel up to the client area.
class BackgroundMoveFilter : public QObject {
public:
    BackgroundMoveFilter(QWidget* background, std::function<void()> moved)
        : QObject(background), background_(background), moved_(std::move(moved))
    {
        background->setMouseTracking(true);
        background->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == background_ && event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!background_->childAt(at))
                moved_();
        }
        return false;
    }

private:
    QWidget* background_;
    std::function<void()> moved_;
};

using Handler = void (TMainForm::*)();

// Per slot: the colour dialog button's handler and the preview shapes' handler pair.
struct SlotHandlers {
    Handler buttonClick;
    Handler shapeMouseDown;
    Handler shapeMouseMove;
};

constexpr SlotHandlers kHandlers[kSlotCount] = {
    {&TMainForm::SpeedButton1Click, &TMainForm::Shape9MouseDown, &TMainForm::Shape9MouseMove},
    {&TMainForm::SpeedButton2Click, &TMainForm::Shape19MouseDown, &TMainForm::Shape19MouseMove},
    {&TMainForm::SpeedButton3Click, &TMainForm::Shape3MouseDown, &TMainForm::Shape3MouseMove},
    {&TMainForm::SpeedButton4Click, &TMainForm::Shape1MouseDown, &TMainForm::Shape1MouseMove},
    {&TMainForm::SpeedButton5Click, &TMainForm::Shape5MouseDown, &TMainForm::Shape5MouseMove},
    {&TMainForm::SpeedButton6Click, &TMainForm::Shape8MouseDown, &TMainForm::Shape8MouseMove},
    {&TMainForm::SpeedButton7Click, &TMainForm::Shape34MouseDown, &TMainForm::Shape34MouseMove},
};

} // namespace

void TMainForm::connectChoosing()
{
    const QIcon picture(QPixmap::fromImage(PaletteWindowPicture()));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SlotControls& c = slotControls(slot);
        const SlotHandlers& h = kHandlers[slot - 1];
        c.button->setIcon(picture);
        c.button->setIconSize(QSize(kPalettePictureWidth, kPalettePictureHeight));
        connect(c.button, &QAbstractButton::clicked, this, guarded([this, f = h.buttonClick] { (this->*f)(); }));
        // Each pair serves exactly the shapes that PaintPreviewSlot paints for the slot, so
        // every shape points at the slot whose colour it shows.
        for (TShape* s : c.shapes) {
            connect(s, &TShape::mousePressed, this, guarded([this, f = h.shapeMouseDown] { (this->*f)(); }));
            connect(s, &TShape::mouseMoved, this, guarded([this, f = h.shapeMouseMove] { (this->*f)(); }));
        }
    }
    new BackgroundMoveFilter(Client, guarded([this] { FormMouseMove(); }));
    new KeyPreview(this, guarded([this](int key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); }));
}

void TMainForm::TakePickedColor(int slot, int red, int green, int blue)
{
    if (!isSlot(slot))
        return;
    SlotControls& c = slotControls(slot);
    c.red->setText(QString::number(red));
    c.green->setText(QString::number(green));
    c.blue->setText(QString::number(blue));
    // Runs FaceChange inside when the text differs, which stores and paints the same colour.
    c.edit->setText(RgbToColorText(red, green, blue));
    // Painted again directly, for the case where the text was already this colour.
    PaintPreviewSlot(red, green, blue, slot);
}

// --- colour dialog buttons

void TMainForm::ColorButtonClick(int slot)
{
    SlotControls& c = slotControls(slot);
    // Primed from the last accepted colour, not from the edit, which may hold unfinished text.
    const int red = StrToInt(c.red->text());
    const int green = StrToInt(c.green->text());
    const int blue = StrToInt(c.blue->text());
    ColorDialog.Color = QColor(red & 255, green & 255, blue & 255);
    if (!ColorDialog.Execute(this))
        return;
    const QColor chosen = ColorDialog.Color.toRgb();
    TakePickedColor(slot, chosen.red(), chosen.green(), chosen.blue());
    c.edit->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SpeedButton1Click() { ColorButtonClick(kFace); }
void TMainForm::SpeedButton2Click() { ColorButtonClick(kArrow); }
void TMainForm::SpeedButton3Click() { ColorButtonClick(kHighLight); }
void TMainForm::SpeedButton4Click() { ColorButtonClick(kD3Light); }
void TMainForm::SpeedButton5Click() { ColorButtonClick(kShadow); }
void TMainForm::SpeedButton6Click() { ColorButtonClick(kDarkShadow); }
void TMainForm::SpeedButton7Click() { ColorButtonClick(kTrack); }

// --- pointing at the preview: any button focuses the slot's edit

void TMainForm::Shape9MouseDown() { Face->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape19MouseDown() { Arrow->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape3MouseDown() { HighLight->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape1MouseDown() { D3Light->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape5MouseDown() { Shadow->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape8MouseDown() { DarkShadow->setFocus(Qt::MouseFocusReason); }
void TMainForm::Shape34MouseDown() { Track->setFocus(Qt::MouseFocusReason); }

// --- hover marking: the moves only note the slot; the next tick shows it

void TMainForm::Shape9MouseMove() { HoverSlot = kFace; }
void TMainForm::Shape19MouseMove() { HoverSlot = kArrow; }
void TMainForm::Shape3MouseMove() { HoverSlot = kHighLight; }
void TMainForm::Shape1MouseMove() { HoverSlot = kD3Light; }
void TMainForm::Shape5MouseMove() { HoverSlot = kShadow; }
void TMainForm::Shape8MouseMove() { HoverSlot = kDarkShadow; }
void TMainForm::Shape34MouseMove() { HoverSlot = kTrack; }
void TMainForm::FormMouseMove() { HoverSlot = 0; }

void TMainForm::Timer1Timer()
{
    BlinkPhase = !BlinkPhase;
    // Seven colours every half second; a label already in its colour is not touched at all.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        SetFontColor(slotControls(slot).caption, HoverMarkColour(slot, HoverSlot, BlinkPhase));
}

// --- screen colour pick

void TMainForm::FormKeyDown(int /*Key*/, Qt::KeyboardModifiers Shift)
{
    if (!Shift.testFlag(Qt::ControlModifier) || !Shift.testFlag(Qt::AltModifier))
        return;
    int target = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (slotControls(slot).edit->hasFocus())
            target = slot;
    // Without a colour edit to take it, the screen is not even looked at: on Wayland that
    // would put the portal's picking cursor up for nothing.
    if (target == 0)
        return;
    // The slot is fixed now: the portal answers later, when the focus may have moved.
    QPointer<TMainForm> self(this);
    ScreenPicker().pickColour(this, guarded([self, target](QRgb colour) {
        if (self)
            self->TakePickedColor(target, qRed(colour), qGreen(colour), qBlue(colour));
    }));
}

} // namespace vantelle
