// The modern block as headless Chromium draws it: every pixel of both bars, their buttons,
// thumbs, track and corner, for several colour sets, against the preview's design (raised
// frame of two rings, face inside, arrows in the arrow colour).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <sstream>

#include "browser_shot.h"
#include "pages/page_writer.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kBar = 17;

// Colour text per slot: face, arrow, highlight, 3D light, shadow, dark shadow, track.
struct ColourSet {
    const char* name;
    SlotTexts texts;
};
const ColourSet kSets[] = {
    {"defaults", DefaultSlotTexts()},
    {"distinct", {"#112233", "#EE1010", "#F0F040", "#40C040", "#2040A0", "#501050", "#9090F0"}},
    // Neighbours one step apart: a swapped or blended element cannot pass for the right one.
    {"near", {"#7F7F80", "#FF00FF", "#FEFEFE", "#7F8080", "#7F7F7F", "#010101", "#FFFFFE"}},
};

// The slot of a pixel of a raised frame w × h, as the preview draws its buttons and thumb:
// outer ring 3D light (top, left) and dark shadow (bottom, right), inner ring highlight and
// shadow, the bottom and right edges owning the top-right and bottom-left corners.
ColorSlot frameSlot(int x, int y, int w, int h)
{
    if (x == w - 1 || y == h - 1)
        return kDarkShadow;
    if (x == 0 || y == 0)
        return kD3Light;
    if (x == w - 2 || y == h - 2)
        return kShadow;
    if (x == 1 || y == 1)
        return kHighLight;
    return kFace;
}

// A centred arrow on a 17 × 17 button: four rows (or columns) of 1, 3, 5 and 7 pixels around
// the middle line 8, the tip one pixel nearer the start for up and left.
bool onArrow(ArrowDirection d, int x, int y)
{
    const auto inTriangle = [](int along, int across, int tipAt, int step) {
        const int i = (along - tipAt) * step; // 0 at the tip, 3 at the base
        return i >= 0 && i <= 3 && across >= 8 - i && across <= 8 + i;
    };
    switch (d) {
    case ArrowDirection::Up: return inTriangle(y, x, 6, 1);
    case ArrowDirection::Down: return inTriangle(y, x, 10, -1);
    case ArrowDirection::Left: return inTriangle(x, y, 6, 1);
    case ArrowDirection::Right: return inTriangle(x, y, 10, -1);
    }
    return false;
}

struct Element {
    std::string name;
    QRect rect;
    enum Kind { Button, Thumb, Track, Corner } kind;
    ArrowDirection arrow = ArrowDirection::Up;
};

ColorSlot expectedSlot(const Element& e, int x, int y)
{
    const int lx = x - e.rect.left(), ly = y - e.rect.top();
    switch (e.kind) {
    case Element::Track: return kTrack;
    case Element::Corner: return kFace;
    case Element::Thumb: return frameSlot(lx, ly, e.rect.width(), e.rect.height());
    case Element::Button:
        return onArrow(e.arrow, lx, ly) ? kArrow : frameSlot(lx, ly, e.rect.width(), e.rect.height());
    }
    return 0;
}

// Thumb length along a bar: it starts right after the first button (scrolled to the top
// and left) and ends where the track colour begins on the bar's middle line.
int thumbLength(const QImage& shot, bool vertical, QRgb track)
{
    const int start = kBar;
    const int end = (vertical ? kHeight : kWidth) - 2 * kBar;
    for (int i = start; i < end; ++i) {
        const QRgb c = vertical ? shot.pixel(kWidth - kBar + 8, i) : shot.pixel(i, kHeight - kBar + 8);
        if (c == track)
            return i - start;
    }
    return -1;
}

std::vector<Element> layout(int verticalThumb, int horizontalThumb)
{
    const int right = kWidth - kBar, bottom = kHeight - kBar;
    return {
        {"up button", QRect(right, 0, kBar, kBar), Element::Button, ArrowDirection::Up},
        {"vertical thumb", QRect(right, kBar, kBar, verticalThumb), Element::Thumb},
        {"vertical track", QRect(right, kBar + verticalThumb, kBar, bottom - 2 * kBar - verticalThumb), Element::Track},
        {"down button", QRect(right, bottom - kBar, kBar, kBar), Element::Button, ArrowDirection::Down},
        {"left button", QRect(0, bottom, kBar, kBar), Element::Button, ArrowDirection::Left},
        {"horizontal thumb", QRect(kBar, bottom, horizontalThumb, kBar), Element::Thumb},
        {"horizontal track", QRect(kBar + horizontalThumb, bottom, right - 2 * kBar - horizontalThumb, kBar),
         Element::Track},
        {"right button", QRect(right - kBar, bottom, kBar, kBar), Element::Button, ArrowDirection::Right},
        {"corner", QRect(right, bottom, kBar, kBar), Element::Corner},
    };
}

class ChromiumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::access(kChromium, X_OK), 0) << kChromium << " is missing: ./tools/test installs Debian's chromium";
    }
    TempDir dir;

    // The page written by the page writer with the modern block, as a user's page would be.
    QImage shotOfWrittenPage(const SlotTexts& texts, bool withModern)
    {
        const auto page = dir / "page.html";
        writeFile(page, probePage(""));
        WriteOptions options;
        if (withModern)
            options.modernBlock = ModernBlockPageText(SlotColoursFromTexts(texts).value());
        PageWriter writer(texts, options);
        EXPECT_EQ(writer.ApplyStyleToPage(page), PageAction::Insert);
        writer.finish();
        std::string log;
        const QImage shot = chromiumShot(page, dir.path(), kWidth, kHeight, &log);
        EXPECT_FALSE(shot.isNull()) << log;
        EXPECT_EQ(shot.size(), QSize(kWidth, kHeight)) << log;
        return shot;
    }
};

} // namespace

TEST_F(ChromiumTest, EveryPixelOfBothBarsHasItsElementsColour)
{
    for (const ColourSet& set : kSets) {
        SCOPED_TRACE(set.name);
        const QImage shot = shotOfWrittenPage(set.texts, true);
        if (shot.isNull())
            continue;
        const auto colour = [&](ColorSlot slot) {
            return rgbOf(ColorTextToRgb(set.texts[static_cast<std::size_t>(slot - 1)]).value());
        };
        const int vThumb = thumbLength(shot, true, colour(kTrack));
        const int hThumb = thumbLength(shot, false, colour(kTrack));
        // 183 of 400 pixels shown on a 149-pixel track, 283 of 600 on 249: thumbs of about 68
        // and 117 pixels; each must at least hold its two rings and some face.
        EXPECT_GE(vThumb, 5);
        EXPECT_GE(hThumb, 5);
        if (vThumb < 5 || hThumb < 5) {
            shot.save(QString::fromStdString((dir / "failed.png").native()));
            continue;
        }
        int wrong = 0;
        std::ostringstream first;
        for (const Element& e : layout(vThumb, hThumb)) {
            for (int y = e.rect.top(); y <= e.rect.bottom(); ++y) {
                for (int x = e.rect.left(); x <= e.rect.right(); ++x) {
                    const ColorSlot slot = expectedSlot(e, x, y);
                    const QRgb got = shot.pixel(x, y);
                    if (got != colour(slot) && wrong++ < 8)
                        first << e.name << " (" << x << "," << y << "): " << nameOf(got) << ", expected "
                              << slotInfo(slot).cliName << " " << nameOf(colour(slot)) << "\n";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first.str();
    }
}

TEST_F(ChromiumTest, WithoutTheModernBlockTheColoursDoNotShow)
{
    // The same check must see the difference: the classic block alone leaves Chromium's own bars.
    const SlotTexts texts = kSets[1].texts;
    const QImage shot = shotOfWrittenPage(texts, false);
    ASSERT_FALSE(shot.isNull());
    const QRgb track = rgbOf(ColorTextToRgb(texts[kTrack - 1]).value());
    const QRgb face = rgbOf(ColorTextToRgb(texts[kFace - 1]).value());
    int seen = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            seen += shot.pixel(x, y) == track || shot.pixel(x, y) == face;
    EXPECT_EQ(seen, 0);
    // Yet there are bars: the right and bottom edges are not the page's white.
    EXPECT_NE(shot.pixel(kWidth - 9, kHeight / 2), qRgb(255, 255, 255));
    EXPECT_NE(shot.pixel(kWidth / 2, kHeight - 9), qRgb(255, 255, 255));
}

int main(int argc, char** argv)
{
    // QImage's PNG reader needs a Gui application; no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
