// A stand-in for the desktop portal's colour picker, run as its own process on a private
// session bus. It owns org.freedesktop.portal.Desktop, answers PickColor with a request
// object path (the one the caller's handle_token names, unless told otherwise) and then sends
// the Response signal on that path. Each call is written to stdout as one line, so that the
// test sees what was asked and how often.
//
//   fake_portal --colour R,G,B     answer 0 with "color" (R, G, B), doubles 0..1
//   fake_portal --code N           answer N with no results (1: cancelled, 2: ended otherwise)
//   fake_portal --no-colour        answer 0 without "color"
//   fake_portal --bad-colour       answer 0 with "color" as a string
//   fake_portal --refuse           reply to PickColor with an error, send no signal
//   fake_portal --silent           reply with the path and never answer
//   fake_portal --own-path         ignore handle_token and name the request object itself
//   fake_portal --delay MS         wait before answering
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>

#include <cstdio>

struct PortalColour {
    double red = 0, green = 0, blue = 0;
};
Q_DECLARE_METATYPE(PortalColour)

QDBusArgument& operator<<(QDBusArgument& arg, const PortalColour& c)
{
    arg.beginStructure();
    arg << c.red << c.green << c.blue;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, PortalColour& c)
{
    arg.beginStructure();
    arg >> c.red >> c.green >> c.blue;
    arg.endStructure();
    return arg;
}

struct Behaviour {
    enum class Answer { Colour, Code, NoColour, BadColour, Refuse, Silent } answer = Answer::Colour;
    PortalColour colour;
    uint code = 0;
    bool ownPath = false;
    int delayMs = 0;
};

class FakeScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit FakeScreenshotPortal(Behaviour b) : b_(b) {}

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options)
    {
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        std::printf("PickColor parent=%s token=%s\n", qPrintable(parentWindow), qPrintable(token));
        std::fflush(stdout);
        if (b_.answer == Behaviour::Answer::Refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused"));
            return {};
        }
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString name = b_.ownPath || token.isEmpty() ? QStringLiteral("fake%1").arg(++counter_) : token;
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') + name;
        if (b_.answer != Behaviour::Answer::Silent)
            QTimer::singleShot(b_.delayMs, this, [this, path] { answer(path); });
        return QDBusObjectPath(path);
    }

private:
    void answer(const QString& path)
    {
        QVariantMap results;
        uint code = 0;
        switch (b_.answer) {
        case Behaviour::Answer::Colour: results.insert(QStringLiteral("color"), QVariant::fromValue(b_.colour)); break;
        case Behaviour::Answer::Code: code = b_.code; break;
        case Behaviour::Answer::NoColour: break;
        case Behaviour::Answer::BadColour: results.insert(QStringLiteral("color"), QStringLiteral("red")); break;
        default: return;
        }
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << code << results;
        QDBusConnection::sessionBus().send(signal);
        std::printf("answered %s\n", qPrintable(path));
        std::fflush(stdout);
    }

    Behaviour b_;
    int counter_ = 0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<PortalColour>();

    Behaviour b;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--colour")) {
            const QStringList parts = next.split(QLatin1Char(','));
            if (parts.size() != 3)
                return 2;
            b.answer = Behaviour::Answer::Colour;
            b.colour = {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
            ++i;
        } else if (a == QLatin1String("--code")) {
            b.answer = Behaviour::Answer::Code;
            b.code = next.toUInt();
            ++i;
        } else if (a == QLatin1String("--delay")) {
            b.delayMs = next.toInt();
            ++i;
        } else if (a == QLatin1String("--no-colour")) {
            b.answer = Behaviour::Answer::NoColour;
        } else if (a == QLatin1String("--bad-colour")) {
            b.answer = Behaviour::Answer::BadColour;
        } else if (a == QLatin1String("--refuse")) {
            b.answer = Behaviour::Answer::Refuse;
        } else if (a == QLatin1String("--silent")) {
            b.answer = Behaviour::Answer::Silent;
        } else if (a == QLatin1String("--own-path")) {
            b.ownPath = true;
        } else {
            std::fprintf(stderr, "fake_portal: unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeScreenshotPortal portal(b);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot register on the bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_portal.moc"
