// The portal path of the screen colour pick, against a fake portal process on a private
// session bus: what is asked, what each kind of answer gives, and what happens when no
// portal answers or it goes away.
#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

#include <QKeyEvent>
#include <QLabel>

#include "app/main_form.h"
#include "platform/portal_colour_picker.h"
#include "private_bus.h"

using namespace vantelle;

namespace {

// The main window, shown and active, with the portal as its screen picker.
struct PortalForm {
    // Swaps in a portal picker and keeps whatever was installed before, so the destructor can put
    // it back; shown records whether the window became active, and each test checks it before
    // going on.
    PortalForm()
    {
        previous = SetScreenPicker(std::make_unique<PortalColourPicker>());
        form = std::make_unique<TMainForm>();
        form->Timer1->stop();
        form->show();
        form->activateWindow();
        // The pick key goes through the focused widget, so the form has to be the active window
        // before any test sets focus inside it.
        shown = QTest::qWaitForWindowActive(form.get());
    }
    ~PortalForm()
    {
        // The form goes first, while the portal picker is still the installed one; only then is
        // the earlier picker put back.
        form.reset();
        SetScreenPicker(std::move(previous));
    }
    // The slot number is one-based and the list holds the edit text, then red, green and blue;
    // after a pure red pick, slot(7) reads {"#FF0000", "255", "0", "0"}.
    QStringList slot(int s) const
    {
        const SlotControls& c = form->Slots[static_cast<std::size_t>(s - 1)];
        return {c.edit->text(), c.red->text(), c.green->text(), c.blue->text()};
    }
    void pickKey(QWidget* to) const
    {
        // A Ctrl+Alt+A press sent straight to the widget with no release, so it is handled at once
        // without going through the window system.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("a"));
        QApplication::sendEvent(to, &press);
    }

    std::unique_ptr<ScreenColourPicker> previous;
    std::unique_ptr<TMainForm> form;
    bool shown = false;
};

// calls counts how often the callback ran; colour stays empty until the first call.
struct Outcome {
    int calls = 0;
    std::optional<QRgb> colour;
};

} // namespace

class PortalPickTest : public QObject {
    Q_OBJECT

    QProcess* portal_ = nullptr;

    // The fake prints "ready" only after it has registered its object and taken the portal name,
    // so once the line shows up, a pick can no longer reach a bus with nobody on it.
    void startPortal(const QStringList& args)
    {
        portal_ = new QProcess(this);
        portal_->setProcessChannelMode(QProcess::SeparateChannels);
        portal_->start(QStringLiteral(FAKE_PORTAL_PATH), args);
        QVERIFY2(portal_->waitForStarted(5000), "fake portal did not start");
        QTRY_VERIFY_WITH_TIMEOUT(portalOutput().contains(QStringLiteral("ready")), 10000);
    }
    // Standard output is read into output_ because readAllStandardOutput hands each byte over only
    // once; keeping it all lets pickCalls count every call, even after the process has been
    // stopped.
    QString portalOutput()
    {
        if (portal_)
            output_ += QString::fromUtf8(portal_->readAllStandardOutput());
        return output_;
    }
    // The fake prints one "PickColor ..." line per call, so the length of this list is the number
    // of requests that reached it.
    QStringList pickCalls()
    {
        QStringList calls;
        for (const QString& line : portalOutput().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("PickColor")))
                calls << line;
        return calls;
    }
    // Does nothing when no portal was started, which is why cleanup can call it after every test.
    void stopPortal()
    {
        if (!portal_)
            return;
        portal_->terminate();
        portal_->waitForFinished(5000);
        delete portal_;
        portal_ = nullptr;
    }

    QString output_;

private slots:
    // Clears the collected output so that call counts start from zero in each test.
    void init() { output_.clear(); }
    void cleanup() { stopPortal(); }

    // gives says whether the callback should run at all, and expected is the colour it should then
    // get. The colour rows expect each double scaled by 255 and rounded, then clamped: 0.5 gives
    // 127.5 and is expected as 128, 0.25 gives 63.75 and is expected as 64, and -0.5 and 2 are
    // expected as 0 and 255.
    void answers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("gives");
        QTest::addColumn<uint>("expected");

        QTest::newRow("pure red") << QStringList{"--colour", "1,0,0"} << true << uint(qRgb(255, 0, 0));
        QTest::newRow("halves round to nearest") << QStringList{"--colour", "0.5,0.25,1"} << true
                                                 << uint(qRgb(128, 64, 255));
        QTest::newRow("out of range is clamped") << QStringList{"--colour", "-0.5,2,0.2"} << true
                                                 << uint(qRgb(0, 255, 51));
        QTest::newRow("answered later") << QStringList{"--colour", "0,0,1", "--delay", "300"} << true
                                        << uint(qRgb(0, 0, 255));
        // An old portal that ignores the token: the path comes with the reply, well before a
        // person can have clicked.
        QTest::newRow("request path named by the portal") << QStringList{"--colour", "0,1,0", "--own-path", "--delay", "300"} << true
                                                           << uint(qRgb(0, 255, 0));
        // Only cancelling gives no callback; every other failure below still calls back, with
        // kUnreadablePixel.
        QTest::newRow("cancelled by the user") << QStringList{"--code", "1"} << false << 0u;
        QTest::newRow("ended otherwise") << QStringList{"--code", "2"} << true << uint(kUnreadablePixel);
        QTest::newRow("no colour in the answer") << QStringList{"--no-colour"} << true << uint(kUnreadablePixel);
        QTest::newRow("colour of the wrong type") << QStringList{"--bad-colour"} << true << uint(kUnreadablePixel);
        QTest::newRow("call refused") << QStringList{"--refuse"} << true << uint(kUnreadablePixel);
    }

    void answers()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, gives);
        QFETCH(uint, expected);
        startPortal(args);

        PortalColourPicker picker;
        Outcome out;
        picker.pickColour(nullptr, [&out](QRgb c) {
            ++out.calls;
            out.colour = c;
        });
        // The request is already in flight before the event loop has run.
        QVERIFY(picker.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!picker.busy(), 10000);

        const QStringList calls = pickCalls();
        QCOMPARE(calls.size(), 1);
        // The call names the token that fixes the request object's path.
        QVERIFY2(calls[0].contains(QRegularExpression(QStringLiteral("token=vantelle\\d+$"))), qPrintable(calls[0]));
        if (gives) {
            QCOMPARE(out.calls, 1);
            // Dereferencing is only reached once out.calls is 1, because a failed QCOMPARE returns
            // from the test.
            QCOMPARE(uint(*out.colour), expected);
        } else {
            QCOMPARE(out.calls, 0);
        }
    }

    // No fake is started, so nobody owns the portal name on the private bus; the longer timeout
    // leaves room for the call to fail that way.
    void noPortalGivesWhite()
    {
        PortalColourPicker picker;
        Outcome out;
        picker.pickColour(nullptr, [&out](QRgb c) {
            ++out.calls;
            out.colour = c;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!picker.busy(), 15000);
        QCOMPARE(out.calls, 1);
        QCOMPARE(uint(*out.colour), uint(kUnreadablePixel));
    }

    void portalGoingAwayGivesWhite()
    {
        startPortal({"--silent"});
        PortalColourPicker picker;
        Outcome out;
        picker.pickColour(nullptr, [&out](QRgb c) {
            ++out.calls;
            out.colour = c;
        });
        QTRY_COMPARE_WITH_TIMEOUT(pickCalls().size(), 1, 10000);
        // A short wait during which the silent fake must not have produced an answer.
        QTest::qWait(100);
        QVERIFY(picker.busy());
        QCOMPARE(out.calls, 0);

        // Ending the process drops its connection, so the bus releases its names; the pick is then
        // expected to end with exactly one callback.
        stopPortal();
        QTRY_VERIFY_WITH_TIMEOUT(!picker.busy(), 10000);
        QCOMPARE(out.calls, 1);
        QCOMPARE(uint(*out.colour), uint(kUnreadablePixel));
    }

    // A held key repeats: while the user is still picking, further asks start nothing.
    void oneRequestAtATime()
    {
        // The 400 ms delay keeps the first request pending while the second pick is asked for.
        startPortal({"--colour", "0,0,0", "--delay", "400"});
        PortalColourPicker picker;
        int first = 0, second = 0;
        picker.pickColour(nullptr, [&first](QRgb) { ++first; });
        picker.pickColour(nullptr, [&second](QRgb) { ++second; });
        QTRY_VERIFY_WITH_TIMEOUT(!picker.busy(), 10000);
        QCOMPARE(pickCalls().size(), 1);
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);

        // Once answered, the next ask goes out again, with a new token.
        int third = 0;
        picker.pickColour(nullptr, [&third](QRgb) { ++third; });
        QTRY_VERIFY_WITH_TIMEOUT(!picker.busy(), 10000);
        QCOMPARE(third, 1);
        const QStringList calls = pickCalls();
        QCOMPARE(calls.size(), 2);
        // The text after "token=" on each line is the token; two picks must not share one.
        QVERIFY(calls[0].section(QLatin1String("token="), 1) != calls[1].section(QLatin1String("token="), 1));
    }

    // Under Wayland (or XWayland) the screen cannot be read: the portal is used instead.
    void sessionChoosesThePicker_data()
    {
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<bool>("portal");
        QTest::newRow("x11 session") << QByteArray() << QByteArray("x11") << false;
        QTest::newRow("no session type") << QByteArray() << QByteArray() << false;
        QTest::newRow("wayland display") << QByteArray("wayland-0") << QByteArray() << true;
        QTest::newRow("wayland session type") << QByteArray() << QByteArray("wayland") << true;
        QTest::newRow("session type in capitals") << QByteArray() << QByteArray("Wayland") << true;
    }

    void sessionChoosesThePicker()
    {
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(bool, portal);
        const QByteArray oldDisplay = qgetenv("WAYLAND_DISPLAY");
        const QByteArray oldType = qgetenv("XDG_SESSION_TYPE");
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
        qputenv("XDG_SESSION_TYPE", sessionType);
        // With nothing installed, ScreenPicker() has to choose for itself, so the type it returns
        // shows what these environment values lead to.
        std::unique_ptr<ScreenColourPicker> previous = SetScreenPicker(nullptr);
        const bool isPortal = dynamic_cast<PortalColourPicker*>(&ScreenPicker()) != nullptr;
        const bool isPointer = dynamic_cast<PointerPixelPicker*>(&ScreenPicker()) != nullptr;
        // The picker and environment are restored before comparing, since a failed QCOMPARE
        // returns and would otherwise leave them changed for later tests.
        SetScreenPicker(std::move(previous));
        qputenv("WAYLAND_DISPLAY", oldDisplay);
        qputenv("XDG_SESSION_TYPE", oldType);
        QCOMPARE(isPortal, portal);
        QCOMPARE(isPointer, !portal);
    }

    // --- through the main window's pick key

    void pickKeyTakesThePortalColourIntoTheFocusedSlot()
    {
        startPortal({"--colour", "1,0,0", "--delay", "200"});
        PortalForm f;
        QVERIFY(f.shown);
        // The Track edit belongs to slot 7, so the answer must land there and nowhere else, and
        // slot 1 must be left untouched.
        f.form->Track->setFocus();
        const QStringList face = f.slot(1);
        f.pickKey(f.form->Track);
        QTRY_COMPARE_WITH_TIMEOUT(f.slot(7), (QStringList{"#FF0000", "255", "0", "0"}), 10000);
        QCOMPARE(f.form->findChild<TShape*>(QStringLiteral("Shape34"))->brushColor(), QColor(255, 0, 0));
        QCOMPARE(f.slot(1), face);
        QCOMPARE(pickCalls().size(), 1);
    }

    // The slot is the one whose edit had the focus when the key went down, even when the
    // focus has moved by the time the user has clicked a point.
    void answerGoesToTheSlotFocusedAtTheKey()
    {
        startPortal({"--colour", "0,0,1", "--delay", "400"});
        PortalForm f;
        QVERIFY(f.shown);
        f.form->Shadow->setFocus();
        // The focus moves away before the 400 ms delay has passed, so the answer arrives only
        // after the change.
        f.pickKey(f.form->Shadow);
        f.form->Face->setFocus();
        const QStringList face = f.slot(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.slot(5), (QStringList{"#0000FF", "0", "0", "255"}), 10000);
        QCOMPARE(f.slot(1), face);
    }

    void pickKeyWithoutPortalGivesWhite()
    {
        PortalForm f;
        QVERIFY(f.shown);
        f.form->Arrow->setFocus();
        f.pickKey(f.form->Arrow);
        QTRY_COMPARE_WITH_TIMEOUT(f.slot(2), (QStringList{"#FFFFFF", "255", "255", "255"}), 15000);
    }

    void pickKeyWithoutFocusedEditAsksNothing()
    {
        startPortal({"--colour", "1,0,0"});
        PortalForm f;
        QVERIFY(f.shown);
        // With no widget focused, the key has no colour edit to aim at.
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
        f.pickKey(f.form.get());
        // Not busy right after the key means no request was started for it.
        QVERIFY(!ScreenPicker().busy());
        // A pick with the focus in an edit afterwards is the only call the portal sees.
        f.form->Face->setFocus();
        f.pickKey(f.form->Face);
        QTRY_COMPARE_WITH_TIMEOUT(f.slot(1), (QStringList{"#FF0000", "255", "0", "0"}), 10000);
        QCOMPARE(pickCalls().size(), 1);
    }
};

// A hand-written main instead of QTEST_MAIN, so the bus can be made first; locals end in reverse
// order, so the daemon is stopped last.
int main(int argc, char** argv)
{
    // Before the application object: Qt connects to the session bus named in the environment.
    vantelle::test::PrivateSessionBus bus;
    QApplication app(argc, argv);
    PortalPickTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "portal_pick_test.moc"
