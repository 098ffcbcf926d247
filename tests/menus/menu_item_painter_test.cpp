// The drop-down items' drawing, painted onto images and checked pixel by pixel, and the proxy
// style that puts it on real menus.

#include "menus/menu_item_painter.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace vantelle;

namespace {

const QColor untouched(255, 0, 255); // what was in the image before the item was drawn
const QColor grey = menu_colours::strip;
const QColor white = menu_colours::background;
const QColor paleBlue = menu_colours::selectedFill;
const QColor darkBlue = menu_colours::selectedFrame;
const QColor black = menu_colours::ink;

constexpr int itemWidth = 200;
constexpr int itemHeight = 22;

// Plain, unsmoothed glyphs so that every text pixel has exactly the text's colour.
QFont testFont()
{
    QFont font;
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage paint(const MenuItemInfo& item, int state, int height = itemHeight)
{
    QImage image(itemWidth, height, QImage::Format_RGB32);
    image.fill(untouched);
    QPainter painter(&image);
    N1AdvancedDrawItem(painter, item, QRect(0, 0, itemWidth, height), state, testFont());
    painter.end();
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

int count(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Any pixel of the colour within one pixel of (x, y).
bool near(const QImage& image, int x, int y, const QColor& colour)
{
    return count(image, QRect(x - 1, y - 1, 3, 3), colour) > 0;
}

// The text rectangle of an item at the origin: 22 in, 3 down, 2 short of the right edge.
const QRect textArea(22, 3, itemWidth - 24, itemHeight - 3);

// The rightmost column holding a pixel of the colour, or -1.
int rightmost(const QImage& image, const QColor& colour)
{
    for (int x = image.width() - 1; x >= 0; --x)
        if (count(image, QRect(x, 0, 1, image.height()), colour) > 0)
            return x;
    return -1;
}

} // namespace

class MenuItemPainterTest : public QObject {
    Q_OBJECT
private slots:
    void unselectedItem()
    {
        const QImage image = paint({QStringLiteral("查看代码..."), {}, false}, 0);
        // Grey strip from the left edge to x = 19, over the full height.
        for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 21), QPoint(19, 21), QPoint(10, 10)})
            QCOMPARE(at(image, p.x(), p.y()), grey);
        // White from x = 20 to the right edge, where there is no text.
        for (QPoint p : {QPoint(20, 0), QPoint(21, 10), QPoint(199, 0), QPoint(199, 21), QPoint(190, 10)})
            QCOMPARE(at(image, p.x(), p.y()), white);
        QVERIFY(count(image, textArea, black) > 20);
        // Black only inside the text rectangle; nothing of the previous drawing is left.
        QCOMPARE(count(image, image.rect(), black), count(image, textArea, black));
        QCOMPARE(count(image, image.rect(), untouched), 0);
        QCOMPARE(count(image, image.rect(), paleBlue), 0);
    }

    void selectedItem()
    {
        const QImage image = paint({QStringLiteral("查看代码..."), {}, false}, MenuStateSelected);
        // The dark blue frame runs round the whole item, over the strip.
        for (QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 21), QPoint(199, 21), QPoint(0, 10),
                         QPoint(199, 10), QPoint(10, 0), QPoint(100, 21)})
            QCOMPARE(at(image, p.x(), p.y()), darkBlue);
        // Pale blue inside it, the strip included.
        for (QPoint p : {QPoint(1, 1), QPoint(10, 10), QPoint(19, 20), QPoint(198, 20), QPoint(190, 10)})
            QCOMPARE(at(image, p.x(), p.y()), paleBlue);
        QCOMPARE(count(image, image.rect(), grey), 0);
        QVERIFY(count(image, textArea, black) > 20);
        QCOMPARE(count(image, image.rect(), black), count(image, textArea, black));
    }

    void selectedDisabledItemDrawsOnlyTheFrame()
    {
        const QImage image =
            paint({QStringLiteral("查看代码..."), {}, false}, MenuStateSelected | MenuStateDisabled);
        for (QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 21), QPoint(199, 21), QPoint(0, 10)})
            QCOMPARE(at(image, p.x(), p.y()), darkBlue);
        // Inside the frame: the strip of this drawing, and the earlier drawing beyond it.
        QCOMPARE(at(image, 10, 10), grey);
        QCOMPARE(at(image, 20, 10), untouched);
        QCOMPARE(at(image, 190, 10), untouched);
        QCOMPARE(count(image, image.rect(), paleBlue), 0);
        // The text is grey, never black.
        QCOMPARE(count(image, image.rect(), black), 0);
        QVERIFY(count(image, textArea, grey) > 20);
    }

    void disabledItemHasGreyText()
    {
        const QImage image = paint({QStringLiteral("查看代码..."), {}, false}, MenuStateDisabled);
        QCOMPARE(count(image, image.rect(), black), 0);
        QCOMPARE(at(image, 190, 10), white);
        QVERIFY(count(image, textArea, grey) > 20);
    }

    void separator_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("8 high") << 8;
        QTest::newRow("9 high") << 9;
        QTest::newRow("22 high") << 22;
    }

    void separator()
    {
        QFETCH(int, height);
        const QImage image = paint({QStringLiteral("-"), {}, false}, 0, height);
        const int middle = height / 2;
        // One black line from x = 20 to the right edge, at the middle row.
        QCOMPARE(count(image, QRect(20, middle, itemWidth - 20, 1), black), itemWidth - 20);
        QCOMPARE(count(image, image.rect(), black), itemWidth - 20);
        // The strip runs on through it; the rest is white.
        QCOMPARE(count(image, QRect(0, 0, 20, height), grey), 20 * height);
        QCOMPARE(count(image, image.rect(), white), (itemWidth - 20) * (height - 1));
    }

    void checkedItem_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("background");
        QTest::newRow("unselected") << int(MenuStateChecked) << grey;
        QTest::newRow("selected") << int(MenuStateChecked | MenuStateSelected) << paleBlue;
    }

    void checkedItem()
    {
        QFETCH(int, state);
        QFETCH(QColor, background);
        const QImage image = paint({QStringLiteral("颜色遮罩窗(&W)"), {}, false}, state);
        // A two-pixel tick through (4, 8), (8, 12) and (16, 4), all inside the strip.
        for (QPoint p : {QPoint(4, 8), QPoint(6, 10), QPoint(8, 12), QPoint(12, 8), QPoint(16, 4)})
            QVERIFY2(near(image, p.x(), p.y(), black), qPrintable(QStringLiteral("tick at %1,%2").arg(p.x()).arg(p.y())));
        const int tickPixels = count(image, QRect(1, 1, 19, 20), black);
        QVERIFY(tickPixels >= 2 * 12 && tickPixels <= 2 * 12 * 3);
        // The rest of the strip keeps its colour.
        for (QPoint p : {QPoint(2, 2), QPoint(14, 16), QPoint(18, 18), QPoint(4, 2)})
            QCOMPARE(at(image, p.x(), p.y()), background);
        // Away from the radio arrow's tip.
        QVERIFY(!near(image, 5, 13, black));
    }

    void radioItem()
    {
        const QImage image = paint({QStringLiteral("选项"), {}, true}, MenuStateChecked);
        // The arrow outline's corners.
        for (QPoint p : {QPoint(5, 7), QPoint(10, 7), QPoint(10, 4), QPoint(15, 9), QPoint(10, 14),
                         QPoint(10, 11), QPoint(5, 11), QPoint(7, 7), QPoint(7, 11), QPoint(12, 6)})
            QVERIFY2(near(image, p.x(), p.y(), black), qPrintable(QStringLiteral("arrow at %1,%2").arg(p.x()).arg(p.y())));
        // No tick: its far end and its lowest point stay grey.
        QCOMPARE(count(image, QRect(16, 2, 4, 4), black), 0);
        QCOMPARE(count(image, QRect(7, 13, 2, 2), black) > 0, false);
        // Inside the arrow, left of its tip: the strip.
        QCOMPARE(at(image, 8, 9), grey);
    }

    void radioFlagWithoutCheckDrawsNothing()
    {
        const QImage image = paint({QStringLiteral("选项"), {}, true}, 0);
        QCOMPARE(count(image, QRect(0, 0, 20, itemHeight), grey), 20 * itemHeight);
    }

    void defaultItemHasGreyCopyOnePixelRightAndDown_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("background");
        QTest::newRow("unselected") << 0 << white;
        QTest::newRow("selected") << int(MenuStateSelected) << paleBlue;
    }

    void defaultItemHasGreyCopyOnePixelRightAndDown()
    {
        QFETCH(int, state);
        QFETCH(QColor, background);
        const MenuItemInfo item{QStringLiteral("关于(&A)"), {}, false};
        const QImage plain = paint(item, state);
        const QImage withDefault = paint(item, state | MenuStateDefault);
        QCOMPARE(count(plain, textArea, grey), 0);
        int blacks = 0;
        for (int y = textArea.top(); y < itemHeight - 1; ++y) {
            for (int x = textArea.left(); x < textArea.right(); ++x) {
                if (at(plain, x, y) != black)
                    continue;
                ++blacks;
                // The black text stays where it was; below and to the right of each of its
                // pixels there is black or its grey copy.
                QCOMPARE(at(withDefault, x, y), black);
                const QColor shadow = at(withDefault, x + 1, y + 1);
                QVERIFY(shadow == black || shadow == grey);
            }
        }
        QVERIFY(blacks > 20);
        QVERIFY(count(withDefault, textArea, grey) > 10);
        // Every grey text pixel is the copy of a black pixel one up and one to the left.
        for (int y = textArea.top(); y < itemHeight; ++y)
            for (int x = textArea.left(); x < textArea.right(); ++x)
                if (at(withDefault, x, y) == grey)
                    QCOMPARE(at(plain, x - 1, y - 1), black);
        QCOMPARE(at(withDefault, 190, 10), background);
    }

    void shortcutStandsFourBlanksFromTheRight()
    {
        const QImage image = paint({QStringLiteral("帮助主题..."), QStringLiteral("F1"), false}, 0);
        const QFontMetrics metrics(testFont());
        const int textRight = itemWidth - 2; // exclusive
        const int shortcutEnd = textRight - metrics.horizontalAdvance(QStringLiteral("    "));
        const int shortcutStart = shortcutEnd - metrics.horizontalAdvance(QStringLiteral("F1"));
        const int last = rightmost(image, black);
        QVERIFY2(last < shortcutEnd && last >= shortcutEnd - 3,
                 qPrintable(QStringLiteral("last black column %1, F1 ends at %2").arg(last).arg(shortcutEnd)));
        QVERIFY(count(image, QRect(shortcutStart, 0, shortcutEnd - shortcutStart, itemHeight), black) > 10);
        // Nothing between the end of the caption and the shortcut.
        const int captionEnd = 22 + metrics.horizontalAdvance(QStringLiteral("帮助主题..."));
        QCOMPARE(count(image, QRect(captionEnd + 1, 0, shortcutStart - captionEnd - 2, itemHeight), black), 0);
    }

    void itemWithoutShortcutDrawsNothingAtTheRight()
    {
        const QImage image = paint({QStringLiteral("关于(&A)"), {}, false}, 0);
        const QFontMetrics metrics(testFont());
        const int captionEnd = 22 + metrics.horizontalAdvance(QStringLiteral("关于(A)"));
        QVERIFY(rightmost(image, black) <= captionEnd);
        QVERIFY(rightmost(image, black) > captionEnd - 8);
    }

    void mnemonicIsUnderlinedAndTheAmpersandNotDrawn()
    {
        const QImage marked = paint({QStringLiteral("退出(&E)"), {}, false}, 0);
        const QImage unmarked = paint({QStringLiteral("退出(E)"), {}, false}, 0);
        // Same width: the "&" takes no room.
        QCOMPARE(rightmost(marked, black), rightmost(unmarked, black));
        // The marked caption has extra black pixels, all in one row under the "E".
        const QFontMetrics metrics(testFont());
        const int eLeft = 22 + metrics.horizontalAdvance(QStringLiteral("退出("));
        const int eRight = eLeft + metrics.horizontalAdvance(QStringLiteral("E"));
        int extraRows = 0;
        for (int y = 0; y < itemHeight; ++y) {
            int extra = 0;
            for (int x = 0; x < itemWidth; ++x) {
                const bool a = at(marked, x, y) == black;
                const bool b = at(unmarked, x, y) == black;
                QVERIFY(a || !b);
                if (a && !b) {
                    ++extra;
                    QVERIFY(x >= eLeft - 1 && x <= eRight);
                }
            }
            extraRows += extra > 0;
        }
        QVERIFY(extraRows >= 1 && extraRows <= 2);
    }

    void textIsClippedToTheTextRectangle()
    {
        const QImage image = paint({QString(60, QChar(u'W')), {}, false}, 0);
        QCOMPARE(count(image, QRect(itemWidth - 2, 0, 2, itemHeight), black), 0);
        QCOMPARE(at(image, itemWidth - 1, 10), white);
    }

    void itemAwayFromTheLeftEdgeKeepsTheStripAtX20()
    {
        QImage image(itemWidth, itemHeight, QImage::Format_RGB32);
        image.fill(untouched);
        QPainter painter(&image);
        N1AdvancedDrawItem(painter, {QStringLiteral("-"), {}, false}, QRect(3, 0, itemWidth - 3, 8),
                           0, testFont());
        painter.end();
        // The strip ends at the absolute x = 20; the background starts 20 right of the item.
        QCOMPARE(at(image, 2, 2), untouched);
        QCOMPARE(at(image, 3, 2), grey);
        QCOMPARE(at(image, 19, 2), grey);
        QCOMPARE(at(image, 20, 2), untouched);
        QCOMPARE(at(image, 22, 2), untouched);
        QCOMPARE(at(image, 23, 2), white);
        QCOMPARE(at(image, 22, 4), untouched);
        QCOMPARE(at(image, 23, 4), black);
        QCOMPARE(at(image, itemWidth - 1, 4), black);
    }

    void measureAddsThirtyToTheWidthOnly()
    {
        int width = 123;
        int height = 17;
        N1MeasureItem({QStringLiteral("关于(&A)"), {}, false}, width, height);
        QCOMPARE(width, 153);
        QCOMPARE(height, 17);
    }
};

// The proxy style on real drop-downs.
class MenuItemStyleTest : public QObject {
    Q_OBJECT
    struct Menus {
        QMenu plain;
        QMenu drawn;
        QList<QAction*> plainActions, drawnActions;
    };

    static void fill(QMenu& menu, QList<QAction*>& actions)
    {
        actions << menu.addAction(QStringLiteral("从网页中获取..."));
        actions << menu.addSeparator();
        actions << menu.addAction(QStringLiteral("应用到文件夹中的网页"));
        QAction* help = menu.addAction(QStringLiteral("帮助主题..."));
        help->setShortcut(QKeySequence(Qt::Key_F1));
        actions << help;
        QAction* check = menu.addAction(QStringLiteral("颜色遮罩窗(&W)"));
        check->setCheckable(true);
        check->setChecked(true);
        actions << check;
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void dropDownIsThirtyWiderThanTheStylesOwn()
    {
        TMenuItemStyle style;
        Menus m;
        fill(m.plain, m.plainActions);
        fill(m.drawn, m.drawnActions);
        style.applyTo(&m.drawn);
        QCOMPARE(m.drawn.style(), &style);
        QCOMPARE(m.drawn.sizeHint().width(), m.plain.sizeHint().width() + menuExtraWidth);
        // Text rows keep the style's height; the separator is 8 high.
        QCOMPARE(m.drawn.actionGeometry(m.drawnActions[0]).height(),
                 m.plain.actionGeometry(m.plainActions[0]).height());
        QCOMPARE(m.drawn.actionGeometry(m.drawnActions[1]).height(), menuSeparatorHeight);
    }

    void itemsAreDrawnByOurPainter()
    {
        TMenuItemStyle style;
        Menus m;
        fill(m.drawn, m.drawnActions);
        style.applyTo(&m.drawn);
        m.drawn.resize(m.drawn.sizeHint());
        m.drawn.setActiveAction(m.drawnActions[2]);
        const QImage image = m.drawn.grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QRect first = m.drawn.actionGeometry(m.drawnActions[0]);
        QCOMPARE(image.pixelColor(10, first.center().y()), grey);
        QCOMPARE(image.pixelColor(first.right() - 3, first.center().y()), white);

        const QRect separator = m.drawn.actionGeometry(m.drawnActions[1]);
        const int y = separator.top() + separator.height() / 2;
        QCOMPARE(image.pixelColor(25, y), black);
        QCOMPARE(image.pixelColor(separator.right(), y), black);
        QCOMPARE(image.pixelColor(25, y - 1), white);
        QCOMPARE(image.pixelColor(10, y), grey);

        const QRect selected = m.drawn.actionGeometry(m.drawnActions[2]);
        QCOMPARE(image.pixelColor(selected.left(), selected.top()), darkBlue);
        QCOMPARE(image.pixelColor(10, selected.center().y()), paleBlue);

        // The checked item's tick, in the strip.
        const QRect checked = m.drawn.actionGeometry(m.drawnActions[4]);
        QVERIFY(count(image, QRect(0, checked.top(), 20, checked.height()), black) > 10);
        // The shortcut's text at the right of its row.
        const QRect help = m.drawn.actionGeometry(m.drawnActions[3]);
        QVERIFY(count(image, QRect(help.right() - 40, help.top(), 36, help.height()), black) > 5);
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    {
        MenuItemPainterTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        MenuItemStyleTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "menu_item_painter_test.moc"
