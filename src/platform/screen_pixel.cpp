#include "platform/screen_pixel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/portal_colour_picker.h"

namespace vantelle {

QPoint PointerPos()
{
    return QCursor::pos();
}

std::optional<QRgb> ReadScreenPixel(QPoint global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return std::nullopt;
    // The grab's offset is relative to the screen it is taken from.
    const QPoint local = global - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    // At a device pixel ratio above 1 the one logical pixel is several; they are one colour.
    return image.pixel(0, 0) | 0xFF000000u;
}

void PointerPixelPicker::pickColour(QWidget*, Done done)
{
    const QPoint where = PointerPos();
    done(ReadScreenPixel(where).value_or(kUnreadablePixel));
}

bool IsWaylandSession()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    return qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

namespace {

std::unique_ptr<ScreenColourPicker> BySession()
{
    if (IsWaylandSession())
        return std::make_unique<PortalColourPicker>();
    return std::make_unique<PointerPixelPicker>();
}

std::unique_ptr<ScreenColourPicker>& Current()
{
    static std::unique_ptr<ScreenColourPicker> picker;
    return picker;
}

// The portal picker holds a bus connection and Qt objects: it must go with the application
// object, not at program exit after Qt's own globals are gone.
void ReleaseWithApplication()
{
    static bool registered = false;
    if (registered || !QCoreApplication::instance())
        return;
    registered = true;
    qAddPostRoutine([] { Current().reset(); });
}

} // namespace

ScreenColourPicker& ScreenPicker()
{
    if (!Current()) {
        Current() = BySession();
        ReleaseWithApplication();
    }
    return *Current();
}

std::unique_ptr<ScreenColourPicker> SetScreenPicker(std::unique_ptr<ScreenColourPicker> picker)
{
    std::unique_ptr<ScreenColourPicker> previous = std::move(Current());
    Current() = std::move(picker);
    ReleaseWithApplication();
    return previous;
}

} // namespace vantelle
