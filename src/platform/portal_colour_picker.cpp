#include "platform/portal_colour_picker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantelle {

namespace {

int ToComponent(double v)
{
    if (!std::isfinite(v))
        return 255;
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// Where the portal puts the request object for a given token: the caller's unique name
// without its colon and with dots turned into underscores.
QString RequestPathFor(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') + token;
}

// The portal wants the asking window as "x11:<id in hex>"; a Wayland window needs an exported
// handle the toolkit does not give us, so there it is left empty.
QString ParentWindowId(QWidget* window)
{
    if (window && QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:") + QString::number(window->window()->winId(), 16);
    return QString();
}

} // namespace

std::optional<QRgb> PortalResultColour(const QVariantMap& results)
{
    const auto it = results.find(QStringLiteral("color"));
    if (it == results.end() || !it->canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument arg = it->value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType || arg.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double r = 0, g = 0, b = 0;
    arg.beginStructure();
    arg >> r >> g >> b;
    arg.endStructure();
    return qRgb(ToComponent(r), ToComponent(g), ToComponent(b));
}

PortalColourPicker::PortalColourPicker(QDBusConnection bus) : bus_(std::move(bus))
{
    watcher_ = new QDBusServiceWatcher(QString::fromLatin1(kService), bus_,
                                       QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &PortalColourPicker::onPortalGone);
}

PortalColourPicker::~PortalColourPicker()
{
    stopListening();
}

void PortalColourPicker::pickColour(QWidget* window, Done done)
{
    if (busy())
        return;
    if (!bus_.isConnected()) {
        done(kUnreadablePixel);
        return;
    }
    done_ = std::move(done);

    // Listen on the request object before asking, so that an answer given at once is not
    // missed; the token fixes its path.
    const QString token = QStringLiteral("vantelle%1").arg(++tokenCounter_);
    listenOn(RequestPathFor(bus_, token));

    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("PickColor"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    call << ParentWindowId(window) << options;
    // The portal answers the call at once; the user's pick comes later through the signal.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call, 10000), this);
    pending->setProperty("token", token);
    token_ = token;
    connect(pending, &QDBusPendingCallWatcher::finished, this, &PortalColourPicker::onCallFinished);
}

void PortalColourPicker::onCallFinished(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    // The reply to a request that has already ended (the portal went away) is stale.
    if (!busy() || call->property("token").toString() != token_)
        return;
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        // No portal on this bus, or it refused: as for a pixel that cannot be read.
        finish(kUnreadablePixel);
        return;
    }
    // Older portals ignore the token and name the request object themselves.
    const QString path = reply.value().path();
    if (path != requestPath_) {
        stopListening();
        listenOn(path);
    }
}

void PortalColourPicker::onResponse(uint response, const QVariantMap& results)
{
    if (!busy())
        return;
    switch (response) {
    case 0:
        finish(PortalResultColour(results).value_or(kUnreadablePixel));
        break;
    case 1: // the user cancelled
        finish(std::nullopt);
        break;
    default:
        finish(kUnreadablePixel);
        break;
    }
}

void PortalColourPicker::onPortalGone()
{
    if (busy())
        finish(kUnreadablePixel);
}

void PortalColourPicker::listenOn(const QString& path)
{
    requestPath_ = path;
    bus_.connect(QString::fromLatin1(kService), path, QString::fromLatin1(kRequestInterface),
                 QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalColourPicker::stopListening()
{
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(QString::fromLatin1(kService), requestPath_, QString::fromLatin1(kRequestInterface),
                    QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalColourPicker::finish(std::optional<QRgb> colour)
{
    stopListening();
    // Cleared before the call, so that what it does may ask again.
    const Done done = std::exchange(done_, nullptr);
    if (colour && done)
        done(*colour);
}

} // namespace vantelle
