// The pick key end to end on a real X server (Xvfb): a window of a known colour beside the
// main window, the pointer moved over it and the keys typed by xdotool, so that the key
// preview, the pointer position and the one-pixel screen grab all run for real. The X test
// also moves the real pointer over the preview for the hover marking.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/main_form.h"
#include "platform/screen_pixel.h"

using namespace vantelle;

namespace {

// Counts the presses of one key that reach a widget.
class KeyCounter : public QObject {
public:
    KeyCounter(QWidget* w, int key) : key_(key) { w->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == key_)
            ++presses;
        return false;
    }

private:
    int key_;
};

bool Xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("xdotool %s failed: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Moves the pointer and waits until the server reports it there. (xdotool's own --sync
// waits for a motion event, which never comes when the pointer is there already.)
bool MovePointer(QPoint global)
{
    if (!Xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())}))
        return false;
    return QTest::qWaitFor([global] { return QCursor::pos() == global; }, 5000);
}

} // namespace

class PickX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<QWidget> swatch_;

    void paintSwatch(const QColor& colour)
    {
        QPalette p = swatch_->palette();
        p.setColor(QPalette::Window, colour);
        swatch_->setPalette(p);
        swatch_->repaint();
        QApplication::processEvents();
        QApplication::sync();
    }
    QStringList slotState(int slot) const
    {
        const SlotControls& c = form_->Slots[static_cast<std::size_t>(slot - 1)];
        return {c.edit->text(), c.red->text(), c.green->text(), c.blue->text()};
    }
    QColor previewPixel(QPoint at) const { return form_->Client->grab().toImage().pixelColor(at); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is missing");
        // On X11 the pick reads the pixel under the pointer itself.
        QVERIFY(!IsWaylandSession());
        QVERIFY(dynamic_cast<PointerPixelPicker*>(&ScreenPicker()));

        swatch_ = std::make_unique<QWidget>();
        swatch_->setAutoFillBackground(true);
        swatch_->setGeometry(20, 20, 160, 160);
        paintSwatch(QColor(18, 52, 86));
        swatch_->show();
        QVERIFY(QTest::qWaitForWindowExposed(swatch_.get()));

        form_ = std::make_unique<TMainForm>();
        MainForm = form_.get();
        form_->Timer1->stop();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Beside the swatch, not over it.
        QVERIFY(!form_->frameGeometry().intersects(swatch_->frameGeometry()));
        // Without a window manager the keyboard follows the pointer unless a window is given
        // the focus: the main window keeps it while the pointer is over the swatch.
        QVERIFY(Xdotool({"windowfocus", "--sync", QString::number(form_->winId())}));
        QTRY_VERIFY(form_->isActiveWindow());
    }

    void cleanupTestCase()
    {
        form_.reset();
        swatch_.reset();
    }

    void screenPixelReadsTheSwatch()
    {
        const QPoint inside = swatch_->mapToGlobal(QPoint(80, 80));
        QCOMPARE(ReadScreenPixel(inside).value_or(0), qRgb(18, 52, 86));
        QVERIFY(MovePointer(inside));
        QTRY_COMPARE(PointerPos(), inside);
    }

    void ctrlOrAltAlonePicksNothing()
    {
        form_->Arrow->setFocus();
        QTRY_VERIFY(form_->Arrow->hasFocus());
        QVERIFY(MovePointer(swatch_->mapToGlobal(QPoint(80, 80))));
        KeyCounter arrived(form_->Arrow, Qt::Key_A);

        QVERIFY(Xdotool({"key", "ctrl+a"}));
        QTRY_COMPARE(arrived.presses, 1);
        QVERIFY(Xdotool({"key", "alt+a"}));
        QTRY_COMPARE(arrived.presses, 2);
        QApplication::processEvents();

        // The keys went on to the edit, but no colour was taken.
        QCOMPARE(slotState(2).mid(1), (QStringList{"0", "0", "0"}));
        QVERIFY(form_->Arrow->text() != QStringLiteral("#123456"));
        QCOMPARE(previewPixel(QPoint(305, 75)), QColor(0, 0, 0));
    }

    void ctrlAltTakesThePixelUnderThePointer()
    {
        form_->Arrow->setFocus();
        QTRY_VERIFY(form_->Arrow->hasFocus());
        QVERIFY(MovePointer(swatch_->mapToGlobal(QPoint(80, 80))));
        const QStringList others[] = {slotState(1), slotState(3), slotState(7)};

        QVERIFY(Xdotool({"key", "ctrl+alt+a"}));
        QTRY_COMPARE(slotState(2), (QStringList{"#123456", "18", "52", "86"}));
        QCOMPARE(previewPixel(QPoint(305, 75)), QColor(18, 52, 86));
        QCOMPARE(previewPixel(QPoint(305, 355)), QColor(18, 52, 86));
        QVERIFY(form_->Arrow->hasFocus());
        QCOMPARE(slotState(1), others[0]);
        QCOMPARE(slotState(3), others[1]);
        QCOMPARE(slotState(7), others[2]);

        // Shift may be held too.
        paintSwatch(QColor(200, 100, 50));
        QVERIFY(Xdotool({"key", "ctrl+alt+shift+a"}));
        QTRY_COMPARE(slotState(2), (QStringList{"#C86432", "200", "100", "50"}));
    }

    void pickFromTheMainWindowItself()
    {
        form_->Face->setFocus();
        QTRY_VERIFY(form_->Face->hasFocus());
        // Over the track of the preview, grey 224.
        QVERIFY(MovePointer(form_->Client->mapToGlobal(QPoint(300, 250))));
        QVERIFY(Xdotool({"key", "ctrl+alt+x"}));
        QTRY_COMPARE(slotState(1), (QStringList{"#E0E0E0", "224", "224", "224"}));
    }

    void noFocusedColourEditPicksNothing()
    {
        form_->Face->setFocus();
        QTRY_VERIFY(form_->Face->hasFocus());
        form_->Face->clearFocus();
        QTRY_VERIFY(!QApplication::focusWidget());
        QVERIFY(MovePointer(swatch_->mapToGlobal(QPoint(80, 80))));
        QStringList before;
        for (int s = 1; s <= 7; ++s)
            before << slotState(s);
        KeyCounter arrived(form_.get(), Qt::Key_A);
        QVERIFY(Xdotool({"key", "ctrl+alt+a"}));
        QTRY_COMPARE(arrived.presses, 1);
        QApplication::processEvents();
        QStringList after;
        for (int s = 1; s <= 7; ++s)
            after << slotState(s);
        QCOMPARE(after, before);
    }

    void realPointerMarksAndUnmarks()
    {
        form_->HoverSlot = 0;
        QVERIFY(MovePointer(form_->Client->mapToGlobal(QPoint(300, 250))));
        QTRY_COMPARE(form_->HoverSlot, 7);
        QVERIFY(MovePointer(form_->Client->mapToGlobal(QPoint(268, 60))));
        QTRY_COMPARE(form_->HoverSlot, 1);
        // Bare background between the group box and the preview.
        QVERIFY(MovePointer(form_->Client->mapToGlobal(QPoint(229, 200))));
        QTRY_COMPARE(form_->HoverSlot, 0);
    }
};

QTEST_MAIN(PickX11Test)
#include "pick_x11_test.moc"
