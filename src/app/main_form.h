// The main window: it holds all state in its controls. Layout and menu are built in
// app/main_form.cpp; the handlers of each subsystem are defined in that subsystem's folder
// (slots/, style/, pages/, mask/, menus/).
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <exception>
#include <vector>

#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/shape.h"
#include "platform/speed_button.h"
#include "style/modern_block.h"
#include "style/style_block.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace vantelle {

class TMaskControlBar;
class TMenuItemStyle;

// Every control of one colour slot, so that a handler given a slot number finds them all.
struct SlotControls {
    TEdit* edit = nullptr;          // the colour text; Tag = slot
    QLabel* caption = nullptr;      // Label1..Label7
    QLabel* red = nullptr;          // hidden component labels: the last accepted colour
    QLabel* green = nullptr;
    QLabel* blue = nullptr;
    TSpeedButton* button = nullptr; // SpeedButton1..SpeedButton7
    std::vector<TShape*> shapes;    // the preview shapes, in the order they are recoloured
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    static constexpr int kClientWidth = 387;
    static constexpr int kClientHeight = 440;
    static constexpr int kShapeCount = 34;

    // The client area below the menu bar; every control's place is relative to it.
    QWidget* Client = nullptr;

    // Colour slots (slot table).
    TEdit *Face, *Arrow, *HighLight, *D3Light, *Shadow, *DarkShadow, *Track;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7;
    QGroupBox* GroupBox1 = nullptr;
    // Shape1..Shape34 at index 0..33.
    std::array<TShape*, kShapeCount> Shapes{};
    TShape* shape(int number) const { return Shapes[static_cast<std::size_t>(number - 1)]; }

    // Top and bottom strips where the toolbars dock; the top one holds the mask control bar.
    QWidget* TBDock1 = nullptr;
    QWidget* TBDock4 = nullptr;

    QTimer* Timer1 = nullptr;
    TColorDialog ColorDialog;
    TOpenDialog OpenDialog1;
    TOpenDialog SaveDialog1;

    QMenuBar* MainMenu1 = nullptr;
    QMenu *F1, *T1, *N7;
    QAction *N1, *N2, *N3, *N11, *N4, *N5, *N6;
    QAction* W1;
    QAction *N8, *A1, *N9, *N10, *M1;

    // The slot under the mouse pointer (0 for none), kept by the hover marking.
    int HoverSlot = 0;

    // Indexed by slot - 1.
    std::array<SlotControls, 7> Slots;
    SlotControls& slotControls(int slot) { return Slots[static_cast<std::size_t>(slot - 1)]; }

    // --- start-up and end (app/)
    void FormCreate();
    void FormShow();
    void N6Click();
    bool DoubleBuffered = false;
    // An error thrown while the window was first shown, for the entry point to report.
    std::exception_ptr takeShowError();

    // --- colour slots and preview (slots/)
    void FaceChange(TEdit* Sender);
    QString RgbToColorText(int red, int green, int blue) const;
    void PaintPreviewSlot(int red, int green, int blue, int slot);
    // The seven edits' texts as ANSI bytes, for the style block and the page writer.
    SlotTexts slotTexts() const;
    void Timer1Timer();

    // --- choosing a colour: dialog buttons, preview pointing and hover, screen pick (slots/)
    void SpeedButton1Click(); void SpeedButton2Click(); void SpeedButton3Click(); void SpeedButton4Click();
    void SpeedButton5Click(); void SpeedButton6Click(); void SpeedButton7Click();
    void Shape9MouseDown(); void Shape19MouseDown(); void Shape3MouseDown(); void Shape1MouseDown();
    void Shape5MouseDown(); void Shape8MouseDown(); void Shape34MouseDown();
    void Shape9MouseMove(); void Shape19MouseMove(); void Shape3MouseMove(); void Shape1MouseMove();
    void Shape5MouseMove(); void Shape8MouseMove(); void Shape34MouseMove();
    void FormMouseMove();
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Labels, then edit text, then a direct repaint: how a colour obtained as components
    // enters a slot.
    void TakePickedColor(int slot, int red, int green, int blue);

    // --- style code (style/)
    void N4Click();
    // "同时写入现代浏览器样式": checked, the page commands also write the modern block.
    QAction* N12 = nullptr;
    // The last accepted colours, from the component labels: always real colours.
    SlotColours slotColours() const;
    // The modern block for the page commands when N12 is checked, else nothing.
    std::optional<std::string> modernBlockForPages() const;

    // --- page commands (pages/)
    void N1Click();
    void ReadColorsFromPage(const QString& path);
    void N3Click();
    void N11Click();
    // How long a folder walk runs before it shows its progress window.
    int progressDelayMs = 500;

    // --- the mask window's control bar (mask/) and the menus' drawing, help and links (menus/)
    TMaskControlBar* TBToolbar2 = nullptr;
    TMenuItemStyle* MenuItemStyle = nullptr;
    void W1Click();
    void N8Click();
    void A1Click();
    void N10Click();
    void M1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildSlots();
    void buildShapes();
    void buildMenu();
    void buildMaskBar();
    void applyMenuItemStyle();
    void connectSlots();
    void connectChoosing();
    void ColorButtonClick(int slot);

    bool shown_ = false;
    std::exception_ptr showError_;
};

// The three permanent windows, created at start in this order and freed at the end.
extern TMainForm* MainForm;

// The main window's font: 12-pixel characters, SimSun where it exists.
QFont MainFont();

} // namespace vantelle
