// The modern block: its exact text, what the page reader makes of it (nothing), and how
// earlier blocks are found in a page.
#include <gtest/gtest.h>

#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "style/modern_block.h"
#include "style/style_block.h"

using namespace vantelle;

namespace {

// Slot order: face, arrow, highlight, 3D light, shadow, dark shadow, track; each distinct.
const SlotColours kDistinct{Rgb{0x11, 0x22, 0x33}, Rgb{0xEE, 0x10, 0x10}, Rgb{0xF0, 0xF0, 0x40},
                            Rgb{0x40, 0xC0, 0x40}, Rgb{0x20, 0x40, 0xA0}, Rgb{0x50, 0x10, 0x50},
                            Rgb{0x90, 0x90, 0xF0}};

// Colour sets the reader must not see anything in: defaults, all black (the reader's "no
// colour"), all white, distinct, and ones whose hex digits spell letters of property words.
const std::vector<SlotColours> kColourSets{
    DefaultSlotColours(),
    SlotColours{},
    SlotColours{Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{255, 255, 255},
                Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{255, 255, 255}},
    kDistinct,
    SlotColours{Rgb{0xFA, 0xCE, 0x0D}, Rgb{0xAD, 0xDE, 0xD0}, Rgb{0xBA, 0xDF, 0xEE}, Rgb{0xDE, 0xAD, 0xBE},
                Rgb{0xEF, 0xFA, 0xCE}, Rgb{0xDA, 0xC0, 0x5E}, Rgb{0x3D, 0x11, 0x6E}},
};

// Upper-cases ASCII a–z only and leaves every other byte as it is. This makes the search below
// independent of letter case without depending on a locale.
std::string folded(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

} // namespace

TEST(ModernBlock, LinesAreExactForDistinctColours)
{
    // The buttons and thumbs share one rule. In CSS the first box-shadow is painted on top, so the
    // 1px rings (dark shadow at bottom and right from the -1px offsets, 3D light at top and left)
    // cover the 2px rings (shadow, highlight). %23 is the URL-encoded '#' of the arrow colour. The
    // vertical arrows sit at 5px across because (17 − 7) / 2 = 5. The @supports rule gives the
    // standard scrollbar-color only to browsers that lack the webkit pseudo-elements.
    const std::vector<std::string> expected{
        "<style id=\"vantelle-scrollbar\">",
        "::-webkit-scrollbar{width:17px;height:17px;background-color:#9090F0}",
        "::-webkit-scrollbar-track{background-color:#9090F0}",
        "::-webkit-scrollbar-corner{background-color:#112233}",
        "::-webkit-scrollbar-thumb,::-webkit-scrollbar-button:single-button{background-color:#112233;"
        "box-shadow:inset -1px -1px #501050,inset 1px 1px #40C040,inset -2px -2px #2040A0,inset 2px 2px #F0F040}",
        "::-webkit-scrollbar-button:single-button{width:17px;height:17px;background-repeat:no-repeat}",
        "::-webkit-scrollbar-button:single-button:vertical:decrement{background-image:url(\"data:image/svg+xml,"
        "%3Csvg xmlns='http://www.w3.org/2000/svg' width='7' height='4'%3E%3Cpath fill='%23EE1010' "
        "d='M3 0h1v1h1v1h1v1h1v1H0V3h1V2h1V1h1z'/%3E%3C/svg%3E\");background-position:5px 6px}",
        "::-webkit-scrollbar-button:single-button:vertical:increment{background-image:url(\"data:image/svg+xml,"
        "%3Csvg xmlns='http://www.w3.org/2000/svg' width='7' height='4'%3E%3Cpath fill='%23EE1010' "
        "d='M0 0h7v1h-1v1h-1v1h-1v1h-1v-1h-1v-1h-1v-1h-1z'/%3E%3C/svg%3E\");background-position:5px 7px}",
        "::-webkit-scrollbar-button:single-button:horizontal:decrement{background-image:url(\"data:image/svg+xml,"
        "%3Csvg xmlns='http://www.w3.org/2000/svg' width='4' height='7'%3E%3Cpath fill='%23EE1010' "
        "d='M3 0h1v7h-1v-1h-1v-1h-1v-1h-1v-1h1v-1h1v-1h1z'/%3E%3C/svg%3E\");background-position:6px 5px}",
        "::-webkit-scrollbar-button:single-button:horizontal:increment{background-image:url(\"data:image/svg+xml,"
        "%3Csvg xmlns='http://www.w3.org/2000/svg' width='4' height='7'%3E%3Cpath fill='%23EE1010' "
        "d='M0 0h1v1h1v1h1v1h1v1h-1v1h-1v1h-1v1h-1z'/%3E%3C/svg%3E\");background-position:7px 5px}",
        "@supports not selector(::-webkit-scrollbar-thumb){:root{scrollbar-color:#112233 #9090F0}}",
        "</style>",
    };
    EXPECT_EQ(ModernBlockLines(kDistinct), expected);
}

TEST(ModernBlock, PageTextJoinsTheLinesWithCrLfAndEndsAtTheClosingTag)
{
    // Every colour set is checked, including all black and all white.
    for (const SlotColours& colours : kColourSets) {
        const auto lines = ModernBlockLines(colours);
        const std::string text = ModernBlockPageText(colours);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i ? "\r\n" : "") + lines[i];
        EXPECT_EQ(text, joined);
        // "</style>" is eight characters long, so this position matches only when the text ends
        // with the tag and has no trailing line end.
        EXPECT_EQ(text.rfind("</style>"), text.size() - 8);
        // The first line feed must sit right after the first carriage return. Since the block
        // always has several lines, a missing CR LF would also fail this check.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1); // no bare line feed before the first CR LF
    }
}

TEST(ModernBlock, ComponentsKeepTheirLowEightBits)
{
    SlotColours colours = DefaultSlotColours();
    // Components above 255 are cut to their low byte: 256 + 0x12 becomes 0x12 and 512 + 0x34
    // becomes 0x34. The face colour shows up in the corner rule.
    colours[kFace - 1] = Rgb{256 + 0x12, 512 + 0x34, 0x56};
    // For the track, 300 = 256 + 44 becomes 0x2C, 256 becomes 0x00 and 511 becomes 0xFF, which
    // gives #2C00FF.
    colours[kTrack - 1] = Rgb{300, 256, 511}; // 44, 0, 255
    const std::string text = ModernBlockPageText(colours);
    EXPECT_NE(text.find("::-webkit-scrollbar-corner{background-color:#123456}"), std::string::npos) << text;
    EXPECT_NE(text.find("::-webkit-scrollbar-track{background-color:#2C00FF}"), std::string::npos) << text;
}

TEST(ModernBlock, ThePageReaderFindsNoColourInIt)
{
    for (const SlotColours& colours : kColourSets) {
        const std::string text = ModernBlockPageText(colours);
        // For each slot the reader reports "#000000" when it finds nothing, so every slot must
        // come back with that value.
        const auto values = PageColorsIn(text);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            EXPECT_EQ(values[static_cast<std::size_t>(slot - 1)], "#000000") << "slot " << slot << "\n" << text;
            EXPECT_EQ(PageColorIn(text, slot), "#000000") << "slot " << slot;
        }
        // Independently of the reader: no property word follows "SCROLLBAR-" in any letter case.
        const std::string upper = folded(text);
        // Builds each slot's property name from its propertyWord and searches the upper-cased text
        // for it.
        for (const SlotInfo& info : kSlots) {
            const std::string property = "SCROLLBAR-" + std::string(info.propertyWord);
            EXPECT_EQ(upper.find(property), std::string::npos) << property;
        }
        // A page that holds only the modern block still counts as needing the classic block.
        EXPECT_TRUE(PageNeedsBlock(text));
    }
}

TEST(ModernBlock, BesideAClassicBlockTheReaderAndReplacementSeeOnlyTheClassicOne)
{
    const SlotTexts classic{"#A1A1A1", "#A2A2A2", "#A3A3A3", "#A4A4A4", "#A5A5A5", "#A6A6A6", "#A7A7A7"};
    const std::string modern = ModernBlockPageText(kDistinct);
    // Modern after classic (as the writer puts it) and before it (a page edited by hand).
    for (const bool modernFirst : {false, true}) {
        // The writer puts the modern block after the classic one; a page edited by hand may have
        // it first. Both orders are tested.
        const std::string blocks =
            modernFirst ? modern + StyleBlockPageText(classic) : StyleBlockPageText(classic) + modern;
        std::string page = "<html><head>" + blocks + "</head><body></body></html>";
        const auto values = PageColorsIn(page);
        for (std::size_t i = 0; i < classic.size(); ++i)
            EXPECT_EQ(values[i], classic[i]) << "slot " << i + 1 << (modernFirst ? " modern first" : "");
        // Every slot is replaced in block order. Afterwards the classic block must hold the new
        // value in every slot, while the modern text stays exactly as it was.
        for (const ColorSlot slot : kBlockOrder)
            ReplacePageColor(page, slot, "#0F0F0F");
        // The modern block is untouched by the classic replacement.
        EXPECT_NE(page.find(modern), std::string::npos);
        const auto after = PageColorsIn(page);
        for (const auto& value : after)
            EXPECT_EQ(value, "#0F0F0F");
    }
}

TEST(ModernBlock, PartsTakeTheirColoursFromThePreviewsSlots)
{
    // As the preview draws a button: outer ring 3D light over dark shadow, inner ring
    // highlight over shadow, face inside; arrows in the arrow colour; the track its own.
    struct Case {
        ModernPart part;
        ColorSlot slot;
    };
    // This table is the same mapping that frameSlot in the Chromium test uses pixel by pixel.
    const Case cases[] = {
        {ModernPart::Track, kTrack},
        {ModernPart::Corner, kFace},
        {ModernPart::Face, kFace},
        {ModernPart::OuterTopLeft, kD3Light},
        {ModernPart::InnerTopLeft, kHighLight},
        {ModernPart::InnerBottomRight, kShadow},
        {ModernPart::OuterBottomRight, kDarkShadow},
        {ModernPart::Arrow, kArrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModernPartSlot(c.part), c.slot) << static_cast<int>(c.part);
}

TEST(ModernBlock, ArrowGlyphsAreCentredOnWholePixels)
{
    for (const auto direction :
         {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right}) {
        // The glyph is 7 pixels along the bar's length and 4 across, and its box gives its offset
        // inside a button.
        const GlyphBox box = ModernArrowBox(direction);
        const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
        EXPECT_EQ(box.width, vertical ? 7 : 4);
        EXPECT_EQ(box.height, vertical ? 4 : 7);
        // The long side is centred exactly; the short side is one pixel off centre, toward
        // the tip's opposite side for the up and left arrows and mirrored for the others.
        const int longOffset = vertical ? box.left : box.top;
        // A 7-pixel side centred exactly needs an odd bar size: with 17, the offset is 5.
        EXPECT_EQ(2 * longOffset + 7, kModernBarSize);
        const int shortOffset = vertical ? box.top : box.left;
        const bool towardsStart = direction == ArrowDirection::Up || direction == ArrowDirection::Left;
        EXPECT_EQ(shortOffset, towardsStart ? 6 : 7);
    }
}

TEST(SlotColoursFromTexts, AcceptsOnlyHashAndSixHexDigits)
{
    // Mixed case is accepted. Tracing by index: "#ffffff" in the highlight slot gives 255s,
    // "#aBcDeF" in the 3D light slot gives AB CD EF, and "#010203" in the dark shadow slot gives
    // 1, 2, 3.
    const std::array<std::string, kSlotCount> good{"#C0C0C0", "#000000", "#ffffff", "#aBcDeF",
                                                   "#808080", "#010203", "#E0E0E0"};
    const auto colours = SlotColoursFromTexts(good);
    ASSERT_TRUE(colours);
    EXPECT_EQ((*colours)[kFace - 1], (Rgb{192, 192, 192}));
    EXPECT_EQ((*colours)[kHighLight - 1], (Rgb{255, 255, 255}));
    EXPECT_EQ((*colours)[kD3Light - 1], (Rgb{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ((*colours)[kDarkShadow - 1], (Rgb{1, 2, 3}));

    // Each bad text goes into each slot in turn while the other six stay good, so every slot's
    // check is exercised. The list covers a short value, a long value, a name, non-hex digits, a
    // missing hash, a trailing space and sign characters.
    for (const std::string bad : {"", "#12345", "#1234567", "red", "#GG0000", "C0C0C0x", "#C0C0C ", "#+1+1+1",
                                  "#\xBA\xEC\xBA\xEC\xBA"}) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            auto texts = good;
            texts[static_cast<std::size_t>(slot - 1)] = bad;
            EXPECT_FALSE(SlotColoursFromTexts(texts)) << "'" << bad << "' in slot " << slot;
        }
    }
}

TEST(FindModernBlocks, FindsEveryCompleteBlock)
{
    const std::string block = ModernBlockPageText(kDistinct);
    const std::string shortBlock = "<style id=\"vantelle-scrollbar\">old</style>";
    struct Case {
        std::string page;
        std::vector<std::pair<std::size_t, std::size_t>> spans;
    };
    // Each span is (position, length). "<head>" is 6 characters, so the first block starts at 6,
    // and the "x" puts the next block at 7 plus the short block's length. The upper-case case
    // finds the whole 40-character block, so matching ignores case. An unclosed block, another id,
    // or an id with a suffix yields no span.
    const Case cases[] = {
        {"", {}},
        {"<head><style>a{}</style></head>", {}},
        {"<head>" + block + "</head>", {{6, block.size()}}},
        {"<head>" + shortBlock + "x" + block + "</head>", {{6, shortBlock.size()}, {7 + shortBlock.size(), block.size()}}},
        {"<STYLE ID=\"VANTELLE-SCROLLBAR\">x</STYLE>", {{0, 40}}},
        {"<style id=\"vantelle-scrollbar\">never closed</head>", {}},
        {"<style id=\"other\">" + std::string("</style>"), {}},
        {"<style id=\"vantelle-scrollbar2\">x</style>", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        for (const ModernBlockSpan& s : FindModernBlocks(c.page))
            spans.emplace_back(s.position, s.length);
        EXPECT_EQ(spans, c.spans) << c.page;
    }
}
