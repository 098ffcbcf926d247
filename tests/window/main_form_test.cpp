// The main window: its design, the first show, the colour slots and the preview picture.
#include "main_form_test.h"

#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include <array>
#include <set>

#include "preview_design.h"
#include "window_test_support.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

// The topmost shape painted at a pixel of the client area, or 0.
int TopShapeAt(int x, int y)
{
    // kPainted lists shapes in creation order and later shapes lie above earlier ones, so the last
    // range that holds the point is the one seen; bounds are inclusive.
    int top = 0;
    for (const PaintedRange& r : kPainted)
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1)
            top = r.shape;
    return top;
}

int SlotOfShape(int shape)
{
    // Shape numbers count from 1 into kPainted; callers pass only non-zero shapes.
    return kPainted[shape - 1].slot;
}

// Edit object names in slot order; before the first show each edit also holds its name as text.
const char* const kEditNames[7] = {"Face", "Arrow", "HighLight", "D3Light", "Shadow", "DarkShadow", "Track"};

std::array<int, 3> Components(TMainForm& form, int slot)
{
    // Each slot keeps its components as decimal text in hidden labels; toInt gives 0 for text that
    // is not a number.
    SlotControls& c = form.slotControls(slot);
    return {c.red->text().toInt(), c.green->text().toInt(), c.blue->text().toInt()};
}

} // namespace

void MainFormTest::init()
{
    // A clear clipboard keeps the paste in byteLimitForTyping from seeing text left by another
    // test.
    QGuiApplication::clipboard()->clear();
}

void MainFormTest::designOfTheWindow()
{
    Windows w;
    TMainForm& f = *w.main;
    QCOMPARE(f.windowTitle(), QStringLiteral("Vantelle - ") + QStringLiteral(VANTELLE_HOME_PAGE));
    // The client size holds before the first show as well as after it.
    QCOMPARE(f.Client->size(), QSize(387, 440));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.show());
    // Equal minimum and maximum sizes fix the window's size, matching the missing maximise button.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.Client->geometry().size(), QSize(387, 440));
    QCOMPARE(f.font().pixelSize(), 12);
    QCOMPARE(f.font().families().value(0), QStringLiteral("SimSun"));

    auto* group = f.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("[ 颜色设置 ]"));
    QCOMPARE(group->geometry(), QRect(12, 32, 205, 373));

    const char* captions[7] = {"表面：", "箭头：", "亮边：", "3D亮边：", "阴影：", "3D暗边：", "滚动区："};
    const QRect labelPlaces[7] = {{24, 28, 36, 12},  {24, 80, 36, 12},  {24, 132, 36, 12}, {12, 184, 48, 12},
                                  {24, 240, 36, 12}, {12, 292, 48, 12}, {12, 344, 48, 12}};
    const int editTops[7] = {25, 77, 129, 181, 237, 289, 341};
    const int buttonTops[7] = {24, 72, 128, 180, 236, 288, 340};
    // Component defaults per slot; they are the first-show texts read as hex, e.g. #C0C0C0 is 192,
    // 192, 192.
    const int defaults[7][3] = {{192, 192, 192}, {0, 0, 0}, {255, 255, 255}, {192, 192, 192},
                                {128, 128, 128}, {0, 0, 0}, {224, 224, 224}};
    for (int i = 0; i < 7; ++i) {
        const QString name = QString::fromLatin1(kEditNames[i]);
        auto* label = group->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8(captions[i]));
        QCOMPARE(label->geometry(), labelPlaces[i]);
        auto* edit = group->findChild<TEdit*>(name);
        QVERIFY(edit);
        // The tag ties each edit to its slot number, 1 to 7.
        QCOMPARE(edit->Tag, i + 1);
        QCOMPARE(edit->geometry(), QRect(60, editTops[i], 101, 18));
        auto* button = group->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i + 1));
        QVERIFY(button);
        QCOMPARE(button->geometry(), QRect(172, buttonTops[i], 23, 22));
        QVERIFY(button->autoRaise());
        QVERIFY(!button->icon().isNull());
        const char* suffix[3] = {"_R", "_G", "_B"};
        for (int k = 0; k < 3; ++k) {
            auto* component = group->findChild<QLabel*>(name + QLatin1String(suffix[k]));
            QVERIFY2(component, qPrintable(name + QLatin1String(suffix[k])));
            QVERIFY(!component->isVisible());
            QCOMPARE(component->text(), QString::number(defaults[i][k]));
        }
    }
    for (int n = 1; n <= 34; ++n) {
        auto* s = f.findChild<TShape*>(QStringLiteral("Shape%1").arg(n));
        QVERIFY(s);
        QCOMPARE(s, f.shape(n));
        // An inclusive painted range from x0 to x1 covers x1 - x0 + 1 pixels, and the shape's
        // bounds add one more, hence the + 2.
        const PaintedRange& r = kPainted[n - 1];
        // Bounds are one pixel wider and taller than what is painted.
        QCOMPARE(s->geometry(), QRect(r.x0, r.y0, r.x1 - r.x0 + 2, r.y1 - r.y0 + 2));
    }
    // Stacking follows creation order: each shape lies above the one before it.
    const QObjectList& children = f.Client->children();
    for (int n = 2; n <= 34; ++n)
        QVERIFY(children.indexOf(f.shape(n - 1)) < children.indexOf(f.shape(n)));

    QCOMPARE(f.TBDock1->geometry(), QRect(0, 0, 387, 25));
    QCOMPARE(f.TBDock4->geometry(), QRect(0, 431, 387, 9));
    auto* timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    // The timer already runs, with a 500 ms interval, before the window is shown.
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isActive());
    QCOMPARE(f.OpenDialog1.Title, QStringLiteral("请选择目标网页"));
    QCOMPARE(f.SaveDialog1.Title, QStringLiteral("请选择要应用到的网页"));
    QVERIFY(f.SaveDialog1.AllowMultiSelect);
    QVERIFY(!f.OpenDialog1.AllowMultiSelect);
    QVERIFY(f.DoubleBuffered);
}

void MainFormTest::menuTree()
{
    Windows w;
    struct Item {
        const char* name;
        const char* caption; // empty for a separator
    };
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<Item> items;
    };
    const std::vector<Menu> expected = {
        {"F1",
         "文件(&F)",
         {{"N1", "从网页中获取..."},
          {"N2", ""},
          {"N3", "应用到网页..."},
          {"N11", "应用到文件夹中的网页"},
          {"N4", "查看代码..."},
          {"N5", ""},
          {"N6", "退出(&E)"}}},
        {"T1", "工具(&T)", {{"W1", "颜色遮罩窗(&W)"}}},
        {"N7",
         "帮助(&H)",
         {{"N8", "帮助主题..."}, {"A1", "关于(&A)"}, {"N9", ""}, {"N10", "作者网站(&W)"}, {"M1", "给作者写信(&M)"}}},
    };
    const QList<QAction*> top = w.main->menuBar()->actions();
    QCOMPARE(top.size(), qsizetype(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
        QMenu* menu = top[static_cast<qsizetype>(m)]->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString::fromLatin1(expected[m].name));
        QCOMPARE(menu->title(), QString::fromUtf8(expected[m].caption));
        // The design's items stand in this order; items added by later features may stand
        // between them, but no design item is missing or out of place.
        const QList<QAction*> items = menu->actions();
        qsizetype at = 0;
        for (const Item& e : expected[m].items) {
            // at only moves forward, so a design item that stands before the previous one counts
            // as missing.
            while (at < items.size() && items[at]->objectName() != QLatin1String(e.name))
                ++at;
            QVERIFY2(at < items.size(), e.name);
            QAction* a = items[at++];
            QCOMPARE(a->isSeparator(), *e.caption == '\0');
            if (*e.caption)
                QCOMPARE(a->text(), QString::fromUtf8(e.caption));
        }
    }
    QCOMPARE(w.main->N8->shortcut(), QKeySequence(Qt::Key_F1));
}

void MainFormTest::firstShowFillsTheSlots()
{
    Windows w;
    for (int i = 0; i < 7; ++i)
        QCOMPARE(w.main->slotControls(i + 1).edit->text(), QString::fromLatin1(kEditNames[i]));
    QVERIFY(w.show());
    const char* texts[7] = {"#C0C0C0", "#000000", "#FFFFFF", "#C0C0C0", "#808080", "#000000", "#E0E0E0"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(w.main->slotControls(i + 1).edit->text(), QString::fromLatin1(texts[i]));
    QVERIFY(!w.code->isVisible());
    // takeShowError yields an empty pointer when the first show ran without error;
    // startUpErrorIsKept checks the opposite case.
    QVERIFY(!w.main->takeShowError());
}

void MainFormTest::previewPicture_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QColor>>("colours");
    // An empty list sets no text, so this row checks the first-show colours.
    QTest::newRow("defaults at first show")
        << QStringList{}
        << QList<QColor>{QColor(192, 192, 192), QColor(0, 0, 0),       QColor(255, 255, 255), QColor(192, 192, 192),
                         QColor(128, 128, 128), QColor(0, 0, 0),       QColor(224, 224, 224)};
    QTest::newRow("seven distinct colours")
        << QStringList{"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF", "#804020"}
        << QList<QColor>{QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),  QColor(255, 255, 0),
                         QColor(0, 255, 255), QColor(255, 0, 255), QColor(128, 64, 32)};
    QTest::newRow("no two alike, none white")
        << QStringList{"#112233", "#445566", "#778899", "#AABBCC", "#DDEEFF", "#102030", "#405060"}
        << QList<QColor>{QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66), QColor(0x77, 0x88, 0x99),
                         QColor(0xAA, 0xBB, 0xCC), QColor(0xDD, 0xEE, 0xFF), QColor(0x10, 0x20, 0x30),
                         QColor(0x40, 0x50, 0x60)};
}

void MainFormTest::previewPicture()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<QColor>, colours);
    RecordedErrors errors;
    Windows w;
    QVERIFY(w.show());
    for (int i = 0; i < texts.size(); ++i)
        w.main->slotControls(i + 1).edit->setText(texts[i]);
    QVERIFY(errors.messages.isEmpty());

    const QImage image = w.client();
    QCOMPARE(image.size(), QSize(387, 440));
    int mismatches = 0;
    QString first;
    // Every pixel of x 225 to 386, y 26 to 429 must show its top shape's slot colour, or white
    // where no shape lies.
    for (int y = 26; y < 430; ++y) {
        for (int x = 225; x < 387; ++x) {
            const int shape = TopShapeAt(x, y);
            const QColor want = shape ? colours[SlotOfShape(shape) - 1] : QColor(Qt::white);
            const QColor got = image.pixelColor(x, y);
            if (got.rgb() != want.rgb()) {
                // All mismatches are counted but only the first is described, so a broken picture
                // gives one short message.
                if (mismatches++ == 0)
                    first = QStringLiteral("at %1,%2 (shape %3): got %4, want %5")
                                .arg(x).arg(y).arg(shape).arg(got.name(), want.name());
            }
        }
    }
    QVERIFY2(mismatches == 0, qPrintable(QString::number(mismatches) + QStringLiteral(" pixels differ, first ") + first));

    // The picture has no gap, and its last column and row stay white.
    for (int y = 32; y <= 403; ++y)
        for (int x = 240; x <= 371; ++x)
            QVERIFY(TopShapeAt(x, y) != 0);
    // Column 372 and row 404 lie just outside the covered area, 240 to 371 by 32 to 403, and must
    // stay white.
    for (int y = 26; y < 430; ++y)
        QCOMPARE(image.pixelColor(372, y), QColor(Qt::white));
    for (int x = 225; x < 387; ++x)
        QCOMPARE(image.pixelColor(x, 404), QColor(Qt::white));
}

void MainFormTest::paintPreviewSlotRecolours_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QList<int>>("shapes");
    QTest::addColumn<QColor>("colour");
    // Shape lists are in the order the slot's controls hold them, which the end of the test
    // checks.
    QTest::newRow("face") << 1 << QList<int>{10, 20, 30} << QList<int>{9, 33, 18} << QColor(10, 20, 30);
    QTest::newRow("arrow") << 2 << QList<int>{1, 2, 3} << QList<int>{19, 20, 21, 22, 23, 24} << QColor(1, 2, 3);
    QTest::newRow("highlight") << 3 << QList<int>{4, 5, 6} << QList<int>{3, 4, 27, 28, 12, 13} << QColor(4, 5, 6);
    QTest::newRow("3d light") << 4 << QList<int>{7, 8, 9} << QList<int>{1, 2, 25, 26, 10, 11} << QColor(7, 8, 9);
    QTest::newRow("shadow") << 5 << QList<int>{11, 12, 13} << QList<int>{5, 6, 29, 30, 14, 15} << QColor(11, 12, 13);
    QTest::newRow("dark shadow") << 6 << QList<int>{14, 15, 16} << QList<int>{8, 7, 32, 31, 17, 16}
                                 << QColor(14, 15, 16);
    QTest::newRow("track") << 7 << QList<int>{17, 18, 19} << QList<int>{34} << QColor(17, 18, 19);
    // Only the low eight bits of each component count: 256 gives 0, 300 gives 44 and 511 gives
    // 255.
    QTest::newRow("low eight bits") << 7 << QList<int>{256, 300, 511} << QList<int>{34} << QColor(0, 44, 255);
    // Slot numbers outside 1 to 7 change no shape; the colour column is then unused.
    QTest::newRow("slot 0") << 0 << QList<int>{1, 1, 1} << QList<int>{} << QColor();
    QTest::newRow("slot 8") << 8 << QList<int>{1, 1, 1} << QList<int>{} << QColor();
}

void MainFormTest::paintPreviewSlotRecolours()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, red);
    QFETCH(QList<int>, shapes);
    QFETCH(QColor, colour);
    Windows w;
    QVERIFY(w.show());
    // Every shape's colour is kept so the loop below can prove that only the slot's shapes
    // changed.
    std::array<QColor, 34> before;
    for (int n = 1; n <= 34; ++n)
        before[static_cast<std::size_t>(n - 1)] = w.main->shape(n)->brushColor();
    // Components in red, green, blue order, with the slot last.
    w.main->PaintPreviewSlot(red[0], red[1], red[2], slot);
    const std::set<int> expected(shapes.begin(), shapes.end());
    for (int n = 1; n <= 34; ++n) {
        const QColor now = w.main->shape(n)->brushColor();
        if (expected.count(n))
            QCOMPARE(now, colour);
        else
            QCOMPARE(now, before[static_cast<std::size_t>(n - 1)]);
    }
    // The slot's order in the table is the order the controls list them in.
    if (slot >= 1 && slot <= 7) {
        QList<int> order;
        for (TShape* s : w.main->slotControls(slot).shapes)
            order << s->objectName().mid(5).toInt();
        QCOMPARE(order, shapes);
    }
}

void MainFormTest::colourTextSetsTheSlot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rgb");
    QTest::addColumn<QString>("message");
    // The slot starts at #102030 (16, 32, 48) for every row.
    const QList<int> start{16, 32, 48};
    QTest::newRow("upper case") << "#C0C0C0" << QList<int>{192, 192, 192} << "";
    QTest::newRow("lower case") << "#c0c0c0" << QList<int>{192, 192, 192} << "";
    // Only the length and the three hex pairs after the first character are read, so the first
    // character can be anything.
    QTest::newRow("first character free") << "XC0C0C0" << QList<int>{192, 192, 192} << "";
    QTest::newRow("mixed digits") << "#0F1011" << QList<int>{15, 16, 17} << "";
    // Texts must be exactly seven long; six or eight leave the colour and give no message.
    QTest::newRow("six characters") << "#C0C0C" << start << "";
    QTest::newRow("eight characters") << "#C0C0C00" << start << "";
    QTest::newRow("empty") << "" << start << "";
    QTest::newRow("bad red") << "#GG0000" << start << "'0xGG' is not a valid integer value.";
    // Red parses, yet the components stay at start, so all three pairs must parse before any of
    // them changes.
    QTest::newRow("bad green, good red") << "#00GG00" << start << "'0xGG' is not a valid integer value.";
    QTest::newRow("bad blue") << "#0000G1" << start << "'0xG1' is not a valid integer value.";
    // The message quotes "0x" and the failing pair as it stands, blanks and signs included.
    QTest::newRow("blank") << "# 10000" << start << "'0x 1' is not a valid integer value.";
    QTest::newRow("sign") << "#+10000" << start << "'0x+1' is not a valid integer value.";
    // Length is counted in bytes with a Chinese character as two: "#12颜00" is seven bytes and its
    // middle pair is the character.
    QTest::newRow("Chinese character as a piece") << "#12颜00" << start
                                                  << "'0x颜' is not a valid integer value.";
    QTest::newRow("five characters, seven bytes") << "#ABCD颜" << start << "'0x颜' is not a valid integer value.";
    // Eight bytes, so the text is ignored without a message.
    QTest::newRow("seven characters, eight bytes") << "#A颜BCDE" << start << "";
}

void MainFormTest::colourTextSetsTheSlot()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, rgb);
    QFETCH(QString, message);
    RecordedErrors errors;
    Windows w;
    QVERIFY(w.show());
    TMainForm& f = *w.main;
    // Starting from a known colour shows that rejected texts leave it alone.
    f.Face->setText(QStringLiteral("#102030"));
    QCOMPARE(Components(f, 1), (std::array<int, 3>{16, 32, 48}));

    f.Face->setText(text);
    // The statement that set the text carried on past any message.
    QCOMPARE(f.Face->text(), text);
    QCOMPARE(errors.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(Components(f, 1), (std::array<int, 3>{rgb[0], rgb[1], rgb[2]}));
    const QColor shown(rgb[0], rgb[1], rgb[2]);
    for (TShape* s : f.slotControls(1).shapes)
        QCOMPARE(s->brushColor(), shown);
    // The painted picture follows too: the test expects the face colour at point 270, 60 of the
    // client area.
    QCOMPARE(w.client().pixelColor(270, 60), shown);
    // Another slot is untouched.
    QCOMPARE(Components(f, 2), (std::array<int, 3>{0, 0, 0}));
}

void MainFormTest::typingKeyByKey()
{
    RecordedErrors errors;
    Windows w;
    QVERIFY(w.show());
    TMainForm& f = *w.main;
    f.Track->setText(QStringLiteral("#102030"));
    // Clearing gives an empty text, which leaves the colour at 16, 32, 48.
    f.Track->clear();
    // Each of the six keys leaves the text shorter than seven, so the colour does not change yet.
    QTest::keyClicks(f.Track, QStringLiteral("#C0C0C"));
    QCOMPARE(f.Track->text(), QStringLiteral("#C0C0C"));
    QCOMPARE(Components(f, 7), (std::array<int, 3>{16, 32, 48}));
    // Shape 34 is the track's only shape.
    QCOMPARE(f.shape(34)->brushColor(), QColor(16, 32, 48));
    // The seventh character completes "#C0C0C0" and the colour follows.
    QTest::keyClick(f.Track, Qt::Key_0);
    QCOMPARE(Components(f, 7), (std::array<int, 3>{192, 192, 192}));
    QCOMPARE(f.shape(34)->brushColor(), QColor(192, 192, 192));
    // Deleting one character leaves six: the colour stays.
    QTest::keyClick(f.Track, Qt::Key_Backspace);
    QCOMPARE(f.Track->text(), QStringLiteral("#C0C0C"));
    QCOMPARE(Components(f, 7), (std::array<int, 3>{192, 192, 192}));
    // A bad seventh character: one box for each such change.
    QTest::keyClicks(f.Track, QStringLiteral("G"));
    QTest::keyClick(f.Track, Qt::Key_Backspace);
    QTest::keyClicks(f.Track, QStringLiteral("G"));
    QCOMPARE(errors.messages, (QStringList{"'0xCG' is not a valid integer value.",
                                           "'0xCG' is not a valid integer value."}));
    QCOMPARE(Components(f, 7), (std::array<int, 3>{192, 192, 192}));
}

void MainFormTest::sameTextRunsNoHandler()
{
    RecordedErrors errors;
    Windows w;
    QVERIFY(w.show());
    TMainForm& f = *w.main;
    // Setting the text an edit already has runs no handler, so the second identical call adds no
    // message.
    f.Arrow->setText(QStringLiteral("#GG0000"));
    QCOMPARE(errors.messages.size(), 1);
    f.Arrow->setText(QStringLiteral("#GG0000"));
    QCOMPARE(errors.messages.size(), 1);
    f.Arrow->setText(QStringLiteral("#GG0001"));
    QCOMPARE(errors.messages.size(), 2);

    // The same valid text does not repaint the preview either.
    f.Arrow->setText(QStringLiteral("#010203"));
    // Shape 19 is an arrow shape painted directly here; since the second identical text runs no
    // handler, it keeps 9, 9, 9.
    f.PaintPreviewSlot(9, 9, 9, 2);
    f.Arrow->setText(QStringLiteral("#010203"));
    QCOMPARE(f.shape(19)->brushColor(), QColor(9, 9, 9));
}

void MainFormTest::byteLimitRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("result");
    // In these rows a longer text is refused when the text before already fills the limit;
    // otherwise it is cut to the whole characters that fit, e.g. "#123颜色AB" keeps "#123" (4 bytes)
    // and "颜" (2) because "色" would make 8.
    QTest::newRow("seven bytes pass") << "" << "#123456" << true << "#123456";
    QTest::newRow("paste cut to seven") << "" << "#12345678" << true << "#123456";
    QTest::newRow("eighth key refused") << "#123456" << "#1234567" << false << "";
    QTest::newRow("Chinese cut by whole characters") << "#123" << "#123颜色AB" << true << "#123颜";
    QTest::newRow("replace a selection") << "#123456" << "#12ab56" << true << "#12ab56";
    QTest::newRow("shorten a long program text") << "#1234567890" << "#123456789" << true << "#123456789";
    QTest::newRow("grow a long program text") << "#1234567890" << "#1234567890X" << false << "";
}

void MainFormTest::byteLimitRule()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    QFETCH(QString, result);
    QString text = after;
    // The cursor sits at the end, as after typing.
    int pos = static_cast<int>(text.size());
    const QValidator::State state = AnsiLengthValidator::fit(before, text, pos, 7);
    QCOMPARE(state != QValidator::Invalid, accepted);
    if (accepted)
        QCOMPARE(text, result);
}

void MainFormTest::byteLimitForTyping()
{
    RecordedErrors errors;
    Windows w;
    QVERIFY(w.show());
    TEdit* edit = w.main->Shadow;
    edit->clear();
    // The eighth and ninth keys are refused, leaving seven bytes.
    QTest::keyClicks(edit, QStringLiteral("#12345678"));
    QCOMPARE(edit->text(), QStringLiteral("#123456"));
    // Chinese arrives through the input method, as committed text.
    edit->clear();
    QInputMethodEvent input;
    // 颜 and 色 count two bytes each, so with "ABC" they fill seven and "D" is cut.
    input.setCommitString(QStringLiteral("颜色ABCD"));
    QApplication::sendEvent(edit, &input);
    QCOMPARE(edit->text(), QStringLiteral("颜色ABC"));

    // Pasting is cut to what fits.
    edit->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("#ABCDEF99"));
    // The paste is cut to seven bytes first, and the cut text then sets the slot: AB, CD, EF.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("#ABCDEF"));
    QCOMPARE(Components(*w.main, 5), (std::array<int, 3>{0xAB, 0xCD, 0xEF}));

    // Text the program sets is not cut.
    edit->setText(QStringLiteral("#1234567890"));
    QCOMPARE(edit->text(), QStringLiteral("#1234567890"));
    // Moves the cursor to the end without selecting, so the next key adds rather than replaces.
    edit->end(false);
    // Growing the eleven-byte text is refused, while the backspace below shortens it and is
    // accepted.
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(edit->text(), QStringLiteral("#1234567890"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("#123456789"));
}

void MainFormTest::autoSelectOnFocus()
{
    Windows w;
    QVERIFY(w.show());
    // The window must be active before focus changes select the text.
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    w.main->HighLight->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(w.main->HighLight->selectedText(), QStringLiteral("#FFFFFF"));
    // Focus by a mouse click at 5, 5 selects the whole text as well.
    QTest::mouseClick(w.main->Track, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_COMPARE(w.main->Track->selectedText(), QStringLiteral("#E0E0E0"));
}

void MainFormTest::startUpErrorIsKept()
{
    RecordedErrors errors;
    Windows w;
    // A component label that is not a number makes the first show fail at slot 2.
    w.main->findChild<QLabel*>(QStringLiteral("Arrow_G"))->setText(QStringLiteral("x"));
    w.main->show();
    // show does not throw: the error is kept and handed out by takeShowError.
    std::exception_ptr error = w.main->takeShowError();
    QVERIFY(error);
    // ReportException gives the kept error the same display as any other error.
    ReportException(error);
    QCOMPARE(errors.messages, QStringList{QStringLiteral("'x' is not a valid integer value.")});
    // Slot 1 was filled before the failure, slot 2 was not.
    QCOMPARE(w.main->Face->text(), QStringLiteral("#C0C0C0"));
    // Arrow keeps its object name, the text it had before the first show.
    QCOMPARE(w.main->Arrow->text(), QStringLiteral("Arrow"));
}

// Runs the application's loop until something ends it; a guard ends it with 1 after a while,
// so a broken exit fails instead of hanging.
static int RunLoopUntilQuit()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    // exec returns whatever exit code ends the loop: the guard's 1 after 20 seconds, or the
    // window's own.
    return QCoreApplication::exec();
}

void MainFormTest::exitCommandAndCloseBox()
{
    {
        Windows w;
        QVERIFY(w.show());
        // Triggered from inside the running loop, so the exit command has a loop to end.
        QTimer::singleShot(0, w.main.get(), [&] { w.main->N6->trigger(); });
        QCOMPARE(RunLoopUntilQuit(), 0);
    }
    {
        Windows w;
        QVERIFY(w.show());
        // The code window does not keep the application alive.
        QVERIFY(!w.code->testAttribute(Qt::WA_QuitOnClose));
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // Closing the only window that counts emits lastWindowClosed once, which ends the loop
        // with 0.
        QTimer::singleShot(0, w.main.get(), [&] { w.main->close(); });
        QCOMPARE(RunLoopUntilQuit(), 0);
        QCOMPARE(lastClosed.count(), 1);
    }
}
