// The colour mask window and its control bar.

#include "mask/get_color_window.h"
#include "mask/mask_control_bar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace vantelle;

namespace {

// Renders the widget and reads its middle pixel; for even sizes this is the pixel right of and
// below centre. A 263x166 mask gives (131, 83).
QColor centreOf(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A stand-in for the main window's client area: the two dock strips at their design places and
// one ordinary control between them.
struct Host {
    QWidget client;
    QWidget* top;
    QWidget* bottom;
    QWidget* control;
    std::optional<QColor> answer;   // what the colour dialog answers; nothing = cancel
    // Counts calls of the colour callback handed to the bar, so a test can tell whether a tint
    // went through the dialog.
    int dialogRuns = 0;
    TMaskControlBar* bar;
    // Plays the main window's Tools command: checkable, and each trigger runs toggleMaskWindow on
    // the global mask window, this Host's W1 and bar.
    QAction W1{QStringLiteral("颜色遮罩窗(&W)")};

    // The design layout is a 387x440 client with the top strip on rows 0 to 24 and the bottom
    // strip on rows 431 to 439. The control spans rows 32 to 404, which lies between the two
    // strips.
    Host()
    {
        client.setFixedSize(387, 440);
        top = new QWidget(&client);
        top->setGeometry(0, 0, 387, 25);
        bottom = new QWidget(&client);
        bottom->setGeometry(0, 431, 387, 9);
        control = new QWidget(&client);
        control->setGeometry(12, 32, 205, 373);
        // The bar receives the dialog callback first, then the top and bottom docks. It starts
        // docked in the top one, as controlBarDesign checks.
        bar = new TMaskControlBar(
            [this]() -> std::optional<QColor> {
                ++dialogRuns;
                return answer;
            },
            top, bottom);
        W1.setCheckable(true);
        // The lambda dereferences GetColorWindow at trigger time, so the global must already point
        // at a live mask window whenever W1 fires.
        QObject::connect(&W1, &QAction::triggered,
                         [this] { toggleMaskWindow(*GetColorWindow, W1, *bar); });
    }
};

} // namespace

class MaskWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TGetColorWindow> mask;
    std::unique_ptr<Host> host;

private slots:
    // The mask window is published through GetColorWindow before the Host exists, so every W1
    // trigger in the test finds it.
    void init()
    {
        mask = std::make_unique<TGetColorWindow>();
        GetColorWindow = mask.get();
        host = std::make_unique<Host>();
    }

    // The order is the reverse of init: the Host and its bar go first, then the global is cleared
    // before the mask window it points at is destroyed.
    void cleanup()
    {
        host.reset();
        GetColorWindow = nullptr;
        mask.reset();
    }

    // The window-kind bits must be exactly Qt::Tool. The window stays on top and keeps a title
    // bar, but has no system menu, title-bar buttons or frameless hint. A failing flag is reported
    // in hex.
    void windowKindAndFlags()
    {
        const Qt::WindowFlags flags = mask->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        for (Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
            QVERIFY2(!(flags & absent), qPrintable(QString::number(absent, 16)));
        QVERIFY(mask->windowTitle().isEmpty());
        QVERIFY(mask->isHidden());
        QVERIFY(!mask->testAttribute(Qt::WA_QuitOnClose));
    }

    // Once exposed, the mask window sits at its design frame. Shape1 fills its whole client rect,
    // and it starts white at 128 of 255 opacity.
    void placeSizeAndStartingLook()
    {
        mask->show();
        QVERIFY(QTest::qWaitForWindowExposed(mask.get()));
        QCOMPARE(mask->frameGeometry(), QRect(17, 40, 263, 166));
        QCOMPARE(mask->Shape1->geometry(), mask->rect());
        QCOMPARE(mask->maskColor(), QColor(Qt::white));
        // Opacity is a fraction, so it is compared within half a step of 1/255; 128 gives about
        // 0.502.
        QVERIFY(qAbs(mask->windowOpacity() - 128 / 255.0) < 0.5 / 255);
        QCOMPARE(mask->alphaBlendValue(), 128);
    }

    void shapeFollowsEveryResizeWithItsFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(400, 300);
        QTest::newRow("smaller") << QSize(60, 40);
        QTest::newRow("wide") << QSize(500, 30);
    }

    // QTRY_COMPARE waits because the shape follows the resize only once the event is handled. A
    // one-pixel black border is expected at the corners and edge midpoints, with white inside. For
    // 60x40, r is 59 and b is 39, so (29, 0) must be black and (29, 19) white.
    void shapeFollowsEveryResizeWithItsFrame()
    {
        QFETCH(QSize, size);
        mask->show();
        QVERIFY(QTest::qWaitForWindowExposed(mask.get()));
        mask->resize(size);
        QTRY_COMPARE(mask->Shape1->geometry(), QRect(QPoint(0, 0), size));
        const QImage image = mask->Shape1->grab().toImage();
        const int r = size.width() - 1;
        const int b = size.height() - 1;
        for (QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b), QPoint(r / 2, 0), QPoint(0, b / 2)})
            QCOMPARE(image.pixelColor(p), QColor(Qt::black));
        for (QPoint p : {QPoint(1, 1), QPoint(r - 1, b - 1), QPoint(r / 2, b / 2)})
            QCOMPARE(image.pixelColor(p), QColor(Qt::white));
    }

    // This checks the bar's design: its name and title, the top dock as parent, and hidden at
    // start. The slider runs 0 to 255, starts at 128 and ticks every step below a horizontal
    // track.
    void controlBarDesign()
    {
        TMaskControlBar* bar = host->bar;
        QCOMPARE(bar->objectName(), QStringLiteral("TBToolbar2"));
        QCOMPARE(bar->windowTitle(), QStringLiteral("遮罩窗控制"));
        QCOMPARE(bar->parentWidget(), host->top);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->Label8->text(), QStringLiteral("透明度："));
        QCOMPARE(bar->TrackBar1->minimum(), 0);
        QCOMPARE(bar->TrackBar1->maximum(), 255);
        QCOMPARE(bar->TrackBar1->value(), 128);
        QCOMPARE(bar->TrackBar1->tickInterval(), 1);
        QCOMPARE(bar->TrackBar1->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(bar->TrackBar1->orientation(), Qt::Horizontal);
        // Panel1 before Panel2, left to right.
        bar->show();
        host->client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host->client));
        QVERIFY(bar->Panel1->geometry().right() < bar->Panel2->geometry().left());
        int x = -1;
        // The four buttons must lie strictly left to right in this order, each an auto-raised
        // 23x22 child of Panel2. The last one sits at x 60.
        for (QToolButton* button : {bar->Set_R, bar->Set_G, bar->Set_B, bar->Set_C}) {
            QVERIFY(button->autoRaise());
            QCOMPARE(button->size(), QSize(23, 22));
            QCOMPARE(button->parentWidget(), bar->Panel2);
            QVERIFY(button->x() > x);
            x = button->x();
        }
        QCOMPARE(bar->Set_C->x(), 60);
    }

    void tintGlyphs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << QStringLiteral("Set_R") << QColor(255, 0, 0);
        QTest::newRow("lime") << QStringLiteral("Set_G") << QColor(0, 255, 0);
        QTest::newRow("blue") << QStringLiteral("Set_B") << QColor(0, 0, 255);
    }

    void tintGlyphs()
    {
        QFETCH(QString, button);
        QFETCH(QColor, colour);
        auto* b = host->bar->findChild<QToolButton*>(button);
        QVERIFY(b);
        // At 15x15, the glyph's inner points carry the tint while its outermost rows and columns
        // are fully transparent.
        const QImage glyph = b->icon().pixmap(15, 15).toImage();
        QCOMPARE(glyph.size(), QSize(15, 15));
        for (QPoint p : {QPoint(1, 1), QPoint(13, 13), QPoint(7, 7), QPoint(1, 13)})
            QCOMPARE(glyph.pixelColor(p), colour);
        for (QPoint p : {QPoint(0, 0), QPoint(14, 14), QPoint(7, 0), QPoint(0, 7)})
            QCOMPARE(glyph.pixelColor(p).alpha(), 0);
    }

    void opacityFollowsTheTrackBar_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("0, fully transparent") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("128") << 128;
        QTest::newRow("200") << 200;
        QTest::newRow("255, fully opaque") << 255;
    }

    void opacityFollowsTheTrackBar()
    {
        QFETCH(int, position);
        host->W1.trigger();
        // Start elsewhere so that every row moves the bar.
        host->bar->TrackBar1->setValue(position == 100 ? 101 : 100);
        host->bar->TrackBar1->setValue(position);
        QVERIFY(qAbs(mask->windowOpacity() - position / 255.0) < 0.5 / 255);
        QCOMPARE(mask->alphaBlendValue(), position);
        // Still shown and still checked, even at 0.
        QVERIFY(mask->isVisible());
        QVERIFY(host->W1.isChecked());
    }

    // No toggle is needed: the mask follows the slider while hidden too. Right steps one from the
    // starting 128 to 129, and Home jumps to the minimum 0.
    void opacityFollowsKeys()
    {
        host->bar->TrackBar1->setFocus();
        QTest::keyClick(host->bar->TrackBar1, Qt::Key_Right);
        QCOMPARE(mask->alphaBlendValue(), 129);
        QTest::keyClick(host->bar->TrackBar1, Qt::Key_Home);
        QCOMPARE(mask->alphaBlendValue(), 0);
    }

    void tints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Set_R red") << QStringLiteral("Set_R") << QColor(255, 0, 0);
        QTest::newRow("Set_G lime") << QStringLiteral("Set_G") << QColor(0, 255, 0);
        QTest::newRow("Set_B blue") << QStringLiteral("Set_B") << QColor(0, 0, 255);
    }

    void tints()
    {
        QFETCH(QString, button);
        QFETCH(QColor, colour);
        // The slider is set to 77 first to show that a tint button leaves the opacity alone. The
        // rendered centre must match the tint, and the dialog callback must never run.
        host->bar->TrackBar1->setValue(77);
        host->bar->show();
        host->client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host->client));
        QTest::mouseClick(host->bar->findChild<QToolButton*>(button), Qt::LeftButton);
        QCOMPARE(mask->maskColor(), colour);
        QCOMPARE(centreOf(mask.get()), colour);
        QCOMPARE(mask->alphaBlendValue(), 77);
        QCOMPARE(host->dialogRuns, 0);
    }

    void customTint_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("confirmed") << true << QColor(0x12, 0x34, 0x56);
        QTest::newRow("cancelled") << false << QColor(0, 0, 255);
    }

    void customTint()
    {
        QFETCH(bool, confirm);
        QFETCH(QColor, expected);
        // Blue is set first so that a cancelled dialog is seen to keep the previous tint rather
        // than the white start. Either way the callback runs exactly once.
        host->bar->Set_BClick();
        host->answer = confirm ? std::optional<QColor>(QColor(0x12, 0x34, 0x56)) : std::nullopt;
        host->bar->Set_C->click();
        QCOMPARE(host->dialogRuns, 1);
        QCOMPARE(mask->maskColor(), expected);
        QCOMPARE(centreOf(mask.get()), expected);
    }

    void toggleTwiceReturnsToHiddenAndKeepsEverything()
    {
        host->client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host->client));
        QVERIFY(mask->isHidden());
        QVERIFY(!host->W1.isChecked());

        host->W1.trigger();
        QVERIFY(mask->isVisible());
        QVERIFY(host->W1.isChecked());
        QVERIFY(host->bar->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(mask.get()));

        // Place, size, tint and opacity are changed while the mask is shown. All of them must
        // survive the hide and the show that follow.
        mask->move(120, 90);
        mask->resize(300, 200);
        host->bar->Set_GClick();
        host->bar->TrackBar1->setValue(40);
        const QRect place = mask->frameGeometry();

        host->W1.trigger();
        QVERIFY(mask->isHidden());
        QVERIFY(!host->W1.isChecked());
        QVERIFY(host->bar->isHidden());

        host->W1.trigger();
        QVERIFY(mask->isVisible());
        QVERIFY(host->W1.isChecked());
        QVERIFY(host->bar->isVisible());
        QCOMPARE(mask->frameGeometry(), place);
        QCOMPARE(mask->maskColor(), QColor(0, 255, 0));
        QCOMPARE(mask->alphaBlendValue(), 40);
    }

    // The mask is shown directly while W1 is unchecked. One trigger then checks W1 and shows the
    // bar, yet hides the mask: window visibility flips on its own, while the bar copies the check
    // mark.
    void barVisibilityFollowsTheCheckMark()
    {
        // Each step keeps its own state: the bar copies the check mark, not the window.
        mask->show();
        host->W1.trigger();
        QVERIFY(mask->isHidden());
        QVERIFY(host->W1.isChecked());
        QVERIFY(!host->bar->isHidden());
    }

    void controlsKeepTheirPlacesWhereverTheBarIs()
    {
        host->client.show();
        const QRect control = host->control->geometry();
        const QRect top = host->top->geometry();
        host->W1.trigger();
        QCOMPARE(host->control->geometry(), control);
        // The bar must fit the 25-pixel top strip without the strip or the control moving.
        QVERIFY(host->bar->height() <= top.height());
        QCOMPARE(host->top->geometry(), top);

        host->bar->dockInto(host->bottom);
        QCOMPARE(host->control->geometry(), control);
        // The bottom dock grows upwards to hold the bar; its bottom edge stays on the window's.
        QCOMPARE(host->bar->parentWidget(), host->bottom);
        // After docking in the bottom, the strip's bottom row stays 439, the last row of the
        // 440-high client. Its top must stay below the control's bottom row, 404.
        QCOMPARE(host->bottom->geometry().bottom(), 439);
        QVERIFY(host->bottom->height() >= host->bar->height());
        QVERIFY(host->bottom->geometry().top() > control.bottom());
        QVERIFY(host->bar->isVisible());

        // Hidden and shown again, it comes back in the bottom dock.
        host->W1.trigger();
        host->W1.trigger();
        QCOMPARE(host->bar->parentWidget(), host->bottom);
        QVERIFY(host->bar->isVisible());

        host->bar->dockInto(host->top);
        // Once the bar leaves, the bottom strip shrinks back to its design rect.
        QCOMPARE(host->bottom->geometry(), QRect(0, 431, 387, 9));
        QCOMPARE(host->bar->currentDock(), host->top);
    }

    void floatingBarComesBackWhereItWas()
    {
        host->client.move(300, 200);
        host->client.show();
        host->W1.trigger();
        // A floating bar is its own window with a title but no close button, at the given global
        // position. That position survives a hide and a show.
        host->bar->floatAt(QPoint(700, 500));
        QVERIFY(host->bar->isWindow());
        QVERIFY(host->bar->isFloating());
        QVERIFY(host->bar->isVisible());
        QCOMPARE(host->bar->windowTitle(), QStringLiteral("遮罩窗控制"));
        QVERIFY(!(host->bar->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(host->bar->windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(host->bar->pos(), QPoint(700, 500));

        host->W1.trigger();
        QVERIFY(host->bar->isHidden());
        host->W1.trigger();
        QVERIFY(host->bar->isVisible());
        QVERIFY(host->bar->isWindow());
        QCOMPARE(host->bar->pos(), QPoint(700, 500));
        // The controls still work while it floats.
        host->bar->TrackBar1->setValue(9);
        QCOMPARE(mask->alphaBlendValue(), 9);
    }

    void draggingTheHandle_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("into the bottom dock") << QStringLiteral("bottom");
        QTest::newRow("out of the window") << QStringLiteral("outside");
        QTest::newRow("back into the top dock") << QStringLiteral("top");
    }

    // Press, one move and release are sent straight to the handle, with both local and global
    // positions. The press is at (4, 10) in the handle and the drop at the target. The outside
    // drop is at x 600, past the client's 387 width. The top row first docks the bar in the bottom
    // so the drag really moves it.
    void draggingTheHandle()
    {
        QFETCH(QString, target);
        host->client.move(100, 100);
        host->client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host->client));
        host->W1.trigger();
        if (target == QLatin1String("top"))
            host->bar->dockInto(host->bottom);

        QPoint drop;
        if (target == QLatin1String("bottom"))
            drop = host->bottom->mapToGlobal(QPoint(200, 4));
        else if (target == QLatin1String("top"))
            drop = host->top->mapToGlobal(QPoint(200, 10));
        else
            drop = host->client.mapToGlobal(QPoint(600, 50));

        TBarHandle* handle = host->bar->Handle;
        const QPoint start(4, 10);
        const QPoint startGlobal = handle->mapToGlobal(start);
        QMouseEvent press(QEvent::MouseButtonPress, start, startGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(drop), drop, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(drop), drop, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);

        if (target == QLatin1String("bottom")) {
            QCOMPARE(host->bar->currentDock(), host->bottom);
        } else if (target == QLatin1String("top")) {
            QCOMPARE(host->bar->currentDock(), host->top);
        } else {
            QVERIFY(host->bar->isFloating());
            QCOMPARE(host->bar->pos(), drop);
        }
        QVERIFY(host->bar->isVisible());
    }

    // close() is refused by both the mask and the floating bar, which stay visible with W1 still
    // checked. Only the W1 command hides them.
    void closeRequestsAreRefused()
    {
        host->client.show();
        host->W1.trigger();
        host->bar->floatAt(QPoint(500, 400));
        QVERIFY(!mask->close());
        QVERIFY(!host->bar->close());
        QVERIFY(mask->isVisible());
        QVERIFY(host->bar->isVisible());
        QVERIFY(host->W1.isChecked());
        // The menu command still hides both.
        host->W1.trigger();
        QVERIFY(mask->isHidden());
        QVERIFY(host->bar->isHidden());
    }

    // A press and release with no movement in between must leave the bar docked in the top strip.
    void clickOnTheHandleWithoutDraggingLeavesTheBar()
    {
        host->client.show();
        host->W1.trigger();
        QTest::mouseClick(host->bar->Handle, Qt::LeftButton);
        QCOMPARE(host->bar->currentDock(), host->top);
    }
};

int main(int argc, char** argv)
{
    // This uses the same environment setup as the main-window test, done before QApplication is
    // constructed so the offscreen platform and private runtime folder apply.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MaskWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mask_window_test.moc"
