// Taking a colour from the screen for the pick key.
//
// On X11 the pointer position and a one-pixel grab of the screen are read at once. A
// Wayland session lets an application do neither: there the desktop portal's colour picker
// lets the user click a point, and its answer arrives later. Both sit behind one seam, a
// ScreenColourPicker, so the main window does not care which one runs; tests install their
// own or pick one explicitly.
#pragma once

#include <QPoint>
#include <QRgb>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vantelle {

// The colour a pixel that cannot be read stands for.
inline constexpr QRgb kUnreadablePixel = 0xFFFFFFFFu;

// The pointer's position in screen coordinates.
QPoint PointerPos();

// One pixel of the screen at a global position, read with a 1 x 1 grab of the screen that
// holds it; nothing when there is no such screen or the grab gives nothing (Wayland).
std::optional<QRgb> ReadScreenPixel(QPoint global);

class ScreenColourPicker {
public:
    using Done = std::function<void(QRgb colour)>;
    virtual ~ScreenColourPicker() = default;
    // Obtains a colour and hands it to `done`, before returning or later from the event loop.
    // A colour that cannot be obtained is handed over as white; `done` is not called when the
    // user cancels. `window` is the window that asks, for a picker that shows something.
    virtual void pickColour(QWidget* window, Done done) = 0;
    // True while an earlier pick has not finished; a picker that answers at once never is.
    virtual bool busy() const { return false; }
};

// Reads the pixel under the pointer, at once (X11 and any platform that can grab the screen).
class PointerPixelPicker final : public ScreenColourPicker {
public:
    void pickColour(QWidget* window, Done done) override;
};

// True when the desktop session is Wayland, whatever platform Qt itself runs on: under
// XWayland the pointer and the screen outside our own windows cannot be read either.
bool IsWaylandSession();

// The picker in use; never null. The first call chooses by session: the portal on Wayland,
// the pointer pixel elsewhere.
ScreenColourPicker& ScreenPicker();
// Installs a picker (null puts back the one chosen by session) and returns the one replaced.
std::unique_ptr<ScreenColourPicker> SetScreenPicker(std::unique_ptr<ScreenColourPicker> picker);

} // namespace vantelle
