// The desktop portal's colour picker, for sessions where the application can read neither
// the pointer position nor the screen (Wayland). The portal shows its own picking cursor, the
// user clicks a point, and the colour arrives later as a Response signal on a request object.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "platform/screen_pixel.h"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace vantelle {

class PortalColourPicker final : public QObject, public ScreenColourPicker {
    Q_OBJECT
public:
    // Talks to the portal on the given bus; by default the session bus.
    explicit PortalColourPicker(QDBusConnection bus = QDBusConnection::sessionBus());
    ~PortalColourPicker() override;

    // Asks the portal for a colour. While a request runs, further asks are ignored: a held
    // key repeats, and each repeat must not stack another picking session on the screen.
    // No portal, an error reply or a portal that goes away gives white; a pick the user
    // cancels gives nothing.
    void pickColour(QWidget* window, Done done) override;
    bool busy() const override { return static_cast<bool>(done_); }

    // The portal's address on the bus.
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.Screenshot";
    static constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

private slots:
    void onResponse(uint response, const QVariantMap& results);
    void onCallFinished(QDBusPendingCallWatcher* call);
    void onPortalGone();

private:
    void listenOn(const QString& path);
    void stopListening();
    void finish(std::optional<QRgb> colour);

    QDBusConnection bus_;
    Done done_;
    QString requestPath_;
    QString token_;
    QDBusServiceWatcher* watcher_ = nullptr;
    unsigned tokenCounter_ = 0;
};

// The colour of a portal answer: the "color" entry, three doubles 0 to 1 for red, green
// and blue. Nothing when the entry is missing or not of that form.
std::optional<QRgb> PortalResultColour(const QVariantMap& results);

} // namespace vantelle
