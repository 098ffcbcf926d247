// Choosing a colour in the main window, offscreen: the colour dialog buttons through the
// dialog seam, pointing at the preview and the hover marking, and the pick key through the
// key preview with a picker that answers a set colour.
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>

#include <array>
#include <map>

#include "choosing_support.h"
#include "window/preview_design.h"
#include "platform/key_preview.h"
#include "platform/label_colour.h"
#include "platform/screen_pixel.h"
#include "slots/hover_marking.h"
#include "slots/palette_picture.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

const char* const kEditOf[8] = {"", "Face", "Arrow", "HighLight", "D3Light", "Shadow", "DarkShadow", "Track"};

// A painted pixel of `shape` where it is the topmost shape for the mouse, which goes by
// bounds: one column and one row more than what is painted.
QPoint TopmostPixelOf(int shape)
{
    const PaintedRange& r = kPainted[shape - 1];
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            int top = 0;
            for (const PaintedRange& o : kPainted)
                if (x >= o.x0 && x <= o.x1 + 1 && y >= o.y0 && y <= o.y1 + 1)
                    top = o.shape;
            if (top == shape)
                return {x, y};
        }
    return {-1, -1};
}

// The widget a pointer at `at` (client coordinates) is over, as the window's hit test finds it.
QWidget* WidgetAt(TMainForm* form, QPoint at)
{
    QWidget* w = form->Client->childAt(at);
    return w ? w : form->Client;
}

// A plain mouse move, no button held, delivered the way the window delivers it: to the
// widget under the pointer, travelling up while nobody takes it.
void MoveOver(TMainForm* form, QPoint at)
{
    QWidget* w = WidgetAt(form, at);
    const QPoint local = w->mapFrom(form->Client, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void PressOn(TMainForm* form, QPoint at, Qt::MouseButton button)
{
    QWidget* w = WidgetAt(form, at);
    QTest::mousePress(w, button, Qt::NoModifier, w->mapFrom(form->Client, at));
    QTest::mouseRelease(w, button, Qt::NoModifier, w->mapFrom(form->Client, at));
}

// One key press and release with the modifiers already held, as the window system reports
// it. (QTest::keyClick would also press the modifier keys themselves first.)
void PressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

QColor PixelOf(TMainForm* form, QPoint at)
{
    return form->Client->grab().toImage().pixelColor(at);
}

// Counts the paint and palette-change events a widget receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    int paletteChanges = 0;
    int keyPresses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        else if (e->type() == QEvent::PaletteChange)
            ++paletteChanges;
        else if (e->type() == QEvent::KeyPress)
            ++keyPresses;
        return false;
    }
};

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);

} // namespace

class ChoosingTest : public QObject {
    Q_OBJECT

private slots:
    // --- colour dialog buttons

    void buttonsAreFlatPictureButtonsWithoutFocus()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        for (int slot = 1; slot <= 7; ++slot) {
            auto* b = f.child<QToolButton>(qPrintable(QStringLiteral("SpeedButton%1").arg(slot)));
            QVERIFY(b);
            QCOMPARE(b->size(), QSize(23, 22));
            QVERIFY(b->autoRaise());
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(b->text().isEmpty());
            QCOMPARE(b->iconSize(), QSize(22, 20));
            QVERIFY(!b->icon().isNull());
        }
    }

    void palettePictureIsAWindowWithNineSwatches()
    {
        const QImage p = PaletteWindowPicture();
        QCOMPARE(p.size(), QSize(22, 20));
        // A transparent margin, an opaque frame, a title bar unlike the body.
        QCOMPARE(qAlpha(p.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(p.pixel(1, 1)), 255);
        QVERIFY(p.pixel(10, 3) != p.pixel(10, 5));
        // The grid below the title bar carries nine swatch colours besides frame and body.
        std::map<QRgb, int> colours;
        for (int y = 6; y < 18; ++y)
            for (int x = 3; x < 21; ++x)
                ++colours[p.pixel(x, y)];
        QVERIFY2(colours.size() >= 9 + 1, qPrintable(QString::number(colours.size())));
    }

    void confirmedColourEntersTheSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QColor>("primed"); // the slot's default colour
        QTest::addColumn<QPoint>("shapePixel");
        QTest::newRow("1 face") << 1 << QColor(192, 192, 192) << QPoint(268, 60);
        QTest::newRow("2 arrow") << 2 << QColor(0, 0, 0) << QPoint(305, 75);
        QTest::newRow("3 highlight") << 3 << QColor(255, 255, 255) << QPoint(260, 50);
        QTest::newRow("4 3d light") << 4 << QColor(192, 192, 192) << QPoint(245, 35);
        QTest::newRow("5 shadow") << 5 << QColor(128, 128, 128) << QPoint(350, 100);
        QTest::newRow("6 dark shadow") << 6 << QColor(0, 0, 0) << QPoint(365, 100);
        QTest::newRow("7 track") << 7 << QColor(224, 224, 224) << QPoint(300, 250);
    }

    void confirmedColourEntersTheSlot()
    {
        QFETCH(int, slot);
        QFETCH(QColor, primed);
        QFETCH(QPoint, shapePixel);
        InstalledColourAnswers answers;
        answers.dialogs->answers.push_back(QColor(255, 0, 0));
        ShownMainForm f;
        QVERIFY(f.shown);
        const QStringList before = f.texts();
        auto* edit = f.child<QLineEdit>(kEditOf[slot]);
        // Focus elsewhere first, so that the button's move of the focus shows.
        f.child<QLineEdit>(slot == 1 ? "Track" : "Face")->setFocus();

        QTest::mouseClick(f.child<QToolButton>(qPrintable(QStringLiteral("SpeedButton%1").arg(slot))), Qt::LeftButton);

        QCOMPARE(answers.dialogs->primed.size(), std::size_t(1));
        QCOMPARE(answers.dialogs->primed[0], primed);
        QCOMPARE(f->ColorDialog.Color, QColor(255, 0, 0));
        const QString name = QLatin1String(kEditOf[slot]);
        QCOMPARE(f.child<QLabel>(qPrintable(name + "_R"))->text(), QStringLiteral("255"));
        QCOMPARE(f.child<QLabel>(qPrintable(name + "_G"))->text(), QStringLiteral("0"));
        QCOMPARE(f.child<QLabel>(qPrintable(name + "_B"))->text(), QStringLiteral("0"));
        QCOMPARE(edit->text(), QStringLiteral("#FF0000"));
        QCOMPARE(PixelOf(f.form.get(), shapePixel), QColor(255, 0, 0));
        QCOMPARE(QApplication::focusWidget(), edit);
        // Entering by the button selects the whole text.
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("#FF0000"));
        // No other slot moved.
        const QStringList after = f.texts();
        for (int s = 1; s <= 7; ++s)
            if (s != slot)
                QCOMPARE(after.mid((s - 1) * 4, 4), before.mid((s - 1) * 4, 4));
    }

    void sameColourKeepsTextButRepaintsAndFocuses()
    {
        InstalledColourAnswers answers;
        answers.dialogs->answers.push_back(QColor(192, 192, 192));
        ShownMainForm f;
        QVERIFY(f.shown);
        // A preview out of step with the slot shows whether the slot is painted again.
        for (const char* s : {"Shape9", "Shape33", "Shape18"})
            f.child<TShape>(s)->setBrushColor(Qt::blue);
        f->Track->setFocus();
        QSignalSpy changes(f->Face, &QLineEdit::textChanged);

        f->SpeedButton1Click();

        QCOMPARE(changes.count(), 0);
        QCOMPARE(f->Face->text(), QStringLiteral("#C0C0C0"));
        for (const char* s : {"Shape9", "Shape33", "Shape18"})
            QCOMPARE(f.child<TShape>(s)->brushColor(), QColor(192, 192, 192));
        QCOMPARE(PixelOf(f.form.get(), QPoint(268, 60)), QColor(192, 192, 192));
        QCOMPARE(QApplication::focusWidget(), f->Face);
    }

    void lowerCaseTextBecomesUpperCase()
    {
        InstalledColourAnswers answers;
        answers.dialogs->answers.push_back(QColor(192, 192, 192));
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Face->setText(QStringLiteral("#c0c0c0"));
        QSignalSpy changes(f->Face, &QLineEdit::textChanged);
        f->SpeedButton1Click();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(f->Face->text(), QStringLiteral("#C0C0C0"));
    }

    void lastAcceptedColourPrimesAfterUnfinishedText()
    {
        InstalledColourAnswers answers; // no answer: cancelled
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Face->setText(QStringLiteral("#123456"));
        f->Face->setText(QStringLiteral("#12"));
        f->SpeedButton1Click();
        QCOMPARE(answers.dialogs->primed.size(), std::size_t(1));
        QCOMPARE(answers.dialogs->primed[0], QColor(18, 52, 86));
        // Cancelled: nothing taken.
        QCOMPARE(f->Face->text(), QStringLiteral("#12"));
        QCOMPARE(f.child<QLabel>("Face_R")->text(), QStringLiteral("18"));

        // Confirming replaces the unfinished text by complete colour text.
        answers.dialogs->answers.push_back(QColor(18, 52, 86));
        f->SpeedButton1Click();
        QCOMPARE(f->Face->text(), QStringLiteral("#123456"));
    }

    void cancelChangesNothingAndKeepsFocus()
    {
        InstalledColourAnswers answers;
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Arrow->setFocus();
        QTRY_COMPARE(f->Arrow->selectedText(), QStringLiteral("#000000"));
        f->Arrow->setSelection(1, 2);
        const QStringList before = f.texts();
        QTest::mouseClick(f->SpeedButton5, Qt::LeftButton);
        QCOMPARE(answers.dialogs->primed.size(), std::size_t(1));
        QCOMPARE(f.texts(), before);
        QCOMPARE(QApplication::focusWidget(), f->Arrow);
        QCOMPARE(f->Arrow->selectionStart(), 1);
        QCOMPARE(f->Arrow->selectedText(), QStringLiteral("00"));
    }

    // --- pointing at the preview

    void everyShapePointsAtItsSlot()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        for (const PaintedRange& r : kPainted) {
            const QPoint at = TopmostPixelOf(r.shape);
            QVERIFY(at.x() >= 0);
            // The window's hit test finds the shape there (the arrows lie on the faces).
            QCOMPARE(WidgetAt(f.form.get(), at)->objectName(), QStringLiteral("Shape%1").arg(r.shape));
            auto* expected = f.child<QLineEdit>(kEditOf[r.slot]);
            auto* other = f.child<QLineEdit>(r.slot == 1 ? "Track" : "Face");
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                other->setFocus();
                QCOMPARE(QApplication::focusWidget(), other);
                PressOn(f.form.get(), at, button);
                QVERIFY2(QApplication::focusWidget() == expected,
                         qPrintable(QStringLiteral("Shape%1 button %2").arg(r.shape).arg(int(button))));
            }
            // Moving over it marks its slot; a press changes no mark.
            f->HoverSlot = 0;
            MoveOver(f.form.get(), at);
            QCOMPARE(f->HoverSlot, r.slot);
            PressOn(f.form.get(), at, Qt::LeftButton);
            QCOMPARE(f->HoverSlot, r.slot);
        }
    }

    void pressKeepsSelectionOfFocusedEdit()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Face->setFocus();
        QTRY_COMPARE(f->Face->selectedText(), QStringLiteral("#C0C0C0"));
        f->Face->setSelection(2, 3);
        PressOn(f.form.get(), QPoint(268, 60), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f->Face);
        QCOMPARE(f->Face->selectionStart(), 2);
        QCOMPARE(f->Face->selectedText(), QStringLiteral("0C0"));
    }

    void pressFromElsewhereSelectsWholeText()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Face->setFocus();
        PressOn(f.form.get(), QPoint(300, 250), Qt::RightButton);
        QCOMPARE(QApplication::focusWidget(), f->Track);
        QTRY_COMPARE(f->Track->selectedText(), QStringLiteral("#E0E0E0"));
    }

    // --- hover marking

    void hoverBlinksOnTicksAndBackgroundClears()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        QLabel* labels[8] = {nullptr, f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7};
        auto expectMarked = [&](int marked, const QColor& colour) {
            for (int s = 1; s <= 7; ++s)
                QCOMPARE(FontColor(labels[s]), s == marked ? colour : kBlack);
        };

        f->Timer1Timer();
        expectMarked(0, kBlack);

        MoveOver(f.form.get(), QPoint(300, 250)); // the track
        QCOMPARE(f->HoverSlot, 7);
        // The move alone shows nothing; the ticks do, red after an inversion to true.
        expectMarked(0, kBlack);
        for (int tick = 0; tick < 5; ++tick) {
            const bool before = BlinkPhase;
            f->Timer1Timer();
            QCOMPARE(BlinkPhase, !before);
            expectMarked(7, BlinkPhase ? kRed : kLime);
        }

        // Another shape of another slot: the old label black, the new one marked, same tick.
        MoveOver(f.form.get(), QPoint(305, 90)); // middle row of the up arrow, on the face
        QCOMPARE(f->HoverSlot, 2);
        f->Timer1Timer();
        expectMarked(2, BlinkPhase ? kRed : kLime);

        // Over the group box or a dock the mark stays; bare background ends it.
        MoveOver(f.form.get(), QPoint(100, 200));
        QVERIFY(WidgetAt(f.form.get(), QPoint(100, 200)) != f->Client);
        QCOMPARE(f->HoverSlot, 2);
        MoveOver(f.form.get(), QPoint(200, 10)); // the top dock strip
        QCOMPARE(f->HoverSlot, 2);
        MoveOver(f.form.get(), QPoint(230, 200)); // between the group box and the preview
        QCOMPARE(WidgetAt(f.form.get(), QPoint(230, 200)), f->Client);
        QCOMPARE(f->HoverSlot, 0);
        f->Timer1Timer();
        expectMarked(0, kBlack);
        f->Timer1Timer();
        expectMarked(0, kBlack);
    }

    void idleTicksCostNoRepaint()
    {
        ShownMainForm f;
        QVERIFY(f.shown);
        QLabel* labels[7] = {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7};
        // The labels start in the form's text colour, black here, so already the first tick
        // has nothing to change.
        for (QLabel* l : labels)
            QCOMPARE(FontColor(l), kBlack);
        QTest::qWait(50);

        std::vector<std::unique_ptr<EventCounter>> counters;
        for (QLabel* l : labels)
            counters.push_back(std::make_unique<EventCounter>(l));
        for (int tick = 0; tick < 6; ++tick) {
            f->Timer1Timer();
            QTest::qWait(20);
        }
        for (std::size_t i = 0; i < counters.size(); ++i) {
            QCOMPARE(counters[i]->paints, 0);
            QCOMPARE(counters[i]->paletteChanges, 0);
        }

        // The counters do see a real change: a marked label repaints on each tick, the
        // others still never.
        f->HoverSlot = 3;
        for (int tick = 0; tick < 3; ++tick) {
            f->Timer1Timer();
            QTest::qWait(20);
        }
        QTRY_VERIFY(counters[2]->paints >= 3);
        QCOMPARE(counters[2]->paletteChanges, 3);
        for (std::size_t i = 0; i < counters.size(); ++i)
            if (i != 2)
                QCOMPARE(counters[i]->paints, 0);
    }

    void settingTheSameFontColourIsFree()
    {
        QLabel label(QStringLiteral("x"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QTest::qWait(20);
        EventCounter counter(&label);
        // The inherited colour counts: black set on a label that shows black is no change.
        QCOMPARE(FontColor(&label), kBlack);
        SetFontColor(&label, kBlack);
        QTest::qWait(20);
        QCOMPARE(counter.paletteChanges, 0);
        QCOMPARE(counter.paints, 0);

        SetFontColor(&label, kRed);
        QCOMPARE(FontColor(&label), kRed);
        QTRY_COMPARE(counter.paints, 1);
        QCOMPARE(counter.paletteChanges, 1);
        for (int i = 0; i < 4; ++i)
            SetFontColor(&label, kRed);
        QTest::qWait(20);
        QCOMPARE(counter.paletteChanges, 1);
        QCOMPARE(counter.paints, 1);
    }

    // --- key preview and the pick key

    void pickNeedsCtrlAndAlt_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("picks");
        QTest::newRow("none") << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
        QTest::newRow("alt") << int(Qt::AltModifier) << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("alt shift") << int(Qt::AltModifier | Qt::ShiftModifier) << false;
        QTest::newRow("ctrl alt") << int(Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("ctrl alt shift") << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << true;
    }

    void pickNeedsCtrlAndAlt()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, picks);
        InstalledPicker picker(qRgb(255, 0, 0));
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Arrow->setFocus();
        const QStringList before = f.texts();
        EventCounter arrived(f->Arrow);

        PressKey(f->Arrow, Qt::Key_F5, Qt::KeyboardModifiers(modifiers));

        // The key still reaches the focused edit: the preview never consumes it.
        QCOMPARE(arrived.keyPresses, 1);
        QCOMPARE(picker.asks, picks ? 1 : 0);
        QStringList expected = before;
        if (picks) {
            expected[4] = QStringLiteral("#FF0000");
            expected[5] = QStringLiteral("255");
            expected[6] = QStringLiteral("0");
            expected[7] = QStringLiteral("0");
        }
        QCOMPARE(f.texts(), expected);
        const QColor arrow = picks ? kRed : kBlack;
        for (int s = 19; s <= 24; ++s)
            QCOMPARE(f.child<TShape>(qPrintable(QStringLiteral("Shape%1").arg(s)))->brushColor(), arrow);
        // The pick leaves the focus where it was.
        QCOMPARE(QApplication::focusWidget(), f->Arrow);
    }

    void pickGoesToTheFocusedSlotOnly_data()
    {
        QTest::addColumn<int>("slot");
        for (int s = 1; s <= 7; ++s)
            QTest::newRow(kEditOf[s]) << s;
    }

    void pickGoesToTheFocusedSlotOnly()
    {
        QFETCH(int, slot);
        InstalledPicker picker(qRgb(0x12, 0x34, 0x56));
        ShownMainForm f;
        QVERIFY(f.shown);
        auto* edit = f.child<QLineEdit>(kEditOf[slot]);
        edit->setFocus();
        const QStringList before = f.texts();
        PressKey(edit, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        const QStringList after = f.texts();
        for (int s = 1; s <= 7; ++s) {
            const QStringList got = after.mid((s - 1) * 4, 4);
            if (s == slot)
                QCOMPARE(got, (QStringList{"#123456", "18", "52", "86"}));
            else
                QCOMPARE(got, before.mid((s - 1) * 4, 4));
        }
    }

    void noFocusedColourEditPicksNothing()
    {
        InstalledPicker picker(qRgb(255, 0, 0));
        ShownMainForm f;
        QVERIFY(f.shown);
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
        const QStringList before = f.texts();
        PressKey(f.form.get(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(picker.asks, 0);
        QCOMPARE(f.texts(), before);
    }

    void pickOfTheSameColourRepaintsOnly()
    {
        InstalledPicker picker(qRgb(224, 224, 224));
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Track->setFocus();
        f.child<TShape>("Shape34")->setBrushColor(Qt::blue);
        QSignalSpy textChanges(f->Track, &QLineEdit::textChanged);
        PressKey(f->Track, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(picker.asks, 1);
        QCOMPARE(textChanges.count(), 0);
        QCOMPARE(f->Track->text(), QStringLiteral("#E0E0E0"));
        QCOMPARE(f.child<TShape>("Shape34")->brushColor(), QColor(224, 224, 224));
    }

    void unreadablePixelGivesWhite()
    {
        InstalledPicker picker(kUnreadablePixel);
        ShownMainForm f;
        QVERIFY(f.shown);
        f->Shadow->setFocus();
        PressKey(f->Shadow, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f.texts().mid(16, 4), (QStringList{"#FFFFFF", "255", "255", "255"}));
        // No screen holds a point this far out: the pixel cannot be read.
        QVERIFY(!ReadScreenPixel(QPoint(-100000, -100000)));
    }

    void keyPreviewSeesEachKeyOnceAndOnlyInItsWindow()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        QWidget other;
        auto* otherEdit = new QLineEdit(&other);
        std::vector<std::pair<int, Qt::KeyboardModifiers>> seen;
        new KeyPreview(&window, [&seen](int key, Qt::KeyboardModifiers m) { seen.emplace_back(key, m); });
        window.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        QTest::keyClicks(edit, QStringLiteral("ab"));
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        // F5 is ignored by the edit and travels up to the window: still seen once.
        PressKey(edit, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(seen.size(), std::size_t(3));
        QCOMPARE(seen[0].first, int(Qt::Key_A));
        QCOMPARE(seen[2].first, int(Qt::Key_F5));
        QCOMPARE(seen[2].second, Qt::ControlModifier | Qt::AltModifier);

        // Keys of another window are not ours.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        otherEdit->setFocus();
        QTest::keyClicks(otherEdit, QStringLiteral("c"));
        QCOMPARE(otherEdit->text(), QStringLiteral("c"));
        QCOMPARE(seen.size(), std::size_t(3));
    }
};

QTEST_MAIN(ChoosingTest)
#include "choosing_test.moc"
