// The one-pass searches must find exactly what the single-slot search FindPageColor finds:
// the reader, which takes a page in windows (a file is read piece by piece), whatever the
// cut; and the replacement of all seven values, as seven ReplacePageColor calls would do it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

using namespace vantelle;
using namespace std::string_literals;

namespace {

// What the whole-page search says a slot's value is.
std::string expectedValue(std::string_view page, ColorSlot slot)
{
    const auto hash = FindPageColor(page, slot);
    return hash ? std::string(PageColorAt(page, *hash)) : std::string(kNoColor);
}

// Feeds `page` to `scan` the way the file reader does: each window starts where the scan
// asked to keep from and holds up to `piece` bytes that the scan has not seen yet.
void scanInWindows(std::string_view page, std::size_t piece, ColorScan& scan)
{
    std::size_t start = 0;
    std::size_t seen = 0;
    while (!scan.done()) {
        const std::size_t end = std::min(page.size(), seen + piece);
        const bool atEnd = end == seen; // nothing new arrived: the page has ended
        scan.scan(page.substr(start, end - start), start, atEnd);
        if (atEnd)
            break;
        ASSERT_GE(scan.keepFrom(), start);
        ASSERT_LE(scan.keepFrom(), end);
        ASSERT_LE(end - scan.keepFrom(), 64u) << "the file reader keeps at most 64 bytes";
        start = scan.keepFrom();
        seen = end;
    }
}

// Pages whose interesting bytes fall on every kind of cut: prefix, word, "#" and value
// split between windows, values at the very end, zero bytes, words passed over.
std::vector<std::string> edgePages()
{
    return {
        "",
        "-",
        "scrollbar-",
        "scrollbar-face-",
        "scrollbar-face-color:#12",
        "scrollbar-face-color:#12\0" "456"s,
        "scrollbar-face-color:red;} a{color:#FF0000}",
        "#111111 scrollbar-face-color:red;",
        "scrollbar-scrollbar-face-color:#111111;scrollbar-face-color:#222222",
        "scrollbar-scrollbar-darkshadow-color:#1;scrollbar-darkshadow-color:#2",
        "scrollbar-trackscrollbar-face-color:#111111",
        "scrollbar-shadow-color:#111111;scrollbar-darkshadow-color:#222222",
        "scrollbar-darkshadow-color:#222222;scrollbar-shadow-color:#111111",
        "SCROLLBAR-ARROW-COLOR:\r\n#abcdef scrollbar-track-color: #0a0b0c scrollbar-3dlight-color:#333333"
        "scrollbar-highlight-color:#444444",
        "\xD6\xD0scrollbar-face-color:\xCE\xC4#0F0F0F",
        "a-b-c-d-scrollbar-darkshadow#1234567 scrollbar-arrow-#",
        std::string(300, '-') + "scrollbar-face-color:#ABCDEF" + std::string(300, '-'),
    };
}

// Pages of random runs of the bytes the scan reacts to, with a fixed seed.
std::vector<std::string> randomPages()
{
    static const std::string kTokens[] = {"scrollbar-", "SCROLLBAR-", "face-", "ARROW-", "highlight-", "3dlight-",
                                          "shadow-", "DarkShadow", "track-", "-", "#", "#a1B2c3", "12", "\0"s,
                                          ":", " ", "scrollbar", "x"};
    std::vector<std::string> pages;
    std::uint32_t seed = 12345;
    for (int n = 0; n < 300; ++n) {
        std::string page;
        const int tokens = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 60;
        for (int t = 0; t < tokens; ++t)
            page += kTokens[((seed = seed * 1103515245u + 12345u) >> 16) % std::size(kTokens)];
        pages.push_back(page);
    }
    return pages;
}

void expectSameAsWholePageSearch(std::string_view page, std::size_t piece)
{
    ColorScan scan({kFace, kArrow, kHighLight, kD3Light, kShadow, kDarkShadow, kTrack});
    scanInWindows(page, piece, scan);
    for (const SlotInfo& info : kSlots) {
        EXPECT_EQ(scan.hashAt(info.slot), FindPageColor(page, info.slot))
            << "slot " << info.slot << ", windows of " << piece << ", page " << testing::PrintToString(page);
        EXPECT_EQ(scan.value(info.slot), expectedValue(page, info.slot))
            << "slot " << info.slot << ", windows of " << piece << ", page " << testing::PrintToString(page);
    }
}

constexpr std::size_t kPieces[] = {1, 2, 3, 5, 8, 11, 13, 21, 64, 1 << 20};

TEST(ColorScan, EdgePagesInWindowsOfAnySizeGiveTheWholePageResult)
{
    for (const std::string& page : edgePages())
        for (const std::size_t piece : kPieces)
            expectSameAsWholePageSearch(page, piece);
}

TEST(ColorScan, RandomPagesInWindowsOfAnySizeGiveTheWholePageResult)
{
    for (const std::string& page : randomPages())
        for (const std::size_t piece : kPieces)
            expectSameAsWholePageSearch(page, piece);
}

TEST(ColorScan, AScanForSomeSlotsLeavesTheOthersUnread)
{
    const std::string page = "scrollbar-face-color:#111111;scrollbar-arrow-color:#222222";
    ColorScan scan({kArrow});
    scan.scan(page, 0, true);
    EXPECT_TRUE(scan.done());
    EXPECT_EQ(scan.value(kArrow), "#222222");
    EXPECT_FALSE(scan.hashAt(kFace).has_value());
    EXPECT_EQ(scan.value(kFace), std::string(kNoColor));
}

TEST(ColorScan, StopsAskingForBytesOnceEveryValueIsComplete)
{
    const std::string page = "scrollbar-face-color:#111111;" + std::string(1000, '-');
    ColorScan scan({kFace});
    scan.scan(std::string_view(page).substr(0, 40), 0, false);
    EXPECT_TRUE(scan.done());
    EXPECT_EQ(scan.value(kFace), "#111111");
}

// The file reader reads pieces of 128 KiB: values placed across that cut, and a page read
// whole from a file, give what the page's bytes give in memory.
TEST(ColorScan, ReadingAFileAcrossItsPiecesGivesTheInMemoryResult)
{
    const std::string declarations = "scrollbar-face-color:#6699CC;scrollbar-darkshadow-color:#000033;"
                                     "scrollbar-track-color:#e0e8f0";
    for (const std::size_t before : {std::size_t{0}, std::size_t{131072 - 30}, std::size_t{131072 - 5},
                                     std::size_t{131072 - 1}, std::size_t{131072}, std::size_t{262144 - 12}}) {
        test::TempDir dir;
        std::string page(before, '-');
        page += declarations;
        page += std::string(1000, 'x');
        const auto path = dir / "page.htm";
        test::writeFile(path, page);
        const auto values = ReadColorsFromPage(path);
        for (const SlotInfo& info : kSlots) {
            EXPECT_EQ(values[static_cast<std::size_t>(info.slot - 1)], expectedValue(page, info.slot))
                << "slot " << info.slot << " after " << before << " bytes";
            EXPECT_EQ(ReadPageColor(path, info.slot), expectedValue(page, info.slot))
                << "slot " << info.slot << " after " << before << " bytes";
        }
        EXPECT_EQ(values[kTrack - 1], "#e0e8f0") << "after " << before << " bytes";
    }
}

// The seven replacements the slow way: one slot after another, each searching the page as
// the ones before it left it.
std::vector<ColorEdit> replaceOneByOne(std::string& page, const SlotTexts& texts)
{
    std::vector<ColorEdit> edits;
    for (const ColorSlot slot : kBlockOrder)
        if (const auto edit = ReplacePageColor(page, slot, texts[static_cast<std::size_t>(slot - 1)]))
            edits.push_back(*edit);
    return edits;
}

struct TextsCase {
    const char* name;
    SlotTexts texts;
};

// Colour texts take the one-pass way; any other text must give the same result too.
std::vector<TextsCase> textsCases()
{
    SlotTexts tricky = DefaultSlotTexts();
    tricky[kFace - 1] = "scrollbar-arrow-#1";
    tricky[kHighLight - 1] = "#12";
    SlotTexts lowerCase = DefaultSlotTexts();
    lowerCase[kTrack - 1] = "#abcdef";
    return {{"default colour texts", DefaultSlotTexts()}, {"lower-case colour text", lowerCase},
            {"texts that are not colour texts", tricky}};
}

TEST(OnePassReplacement, GivesThePageAndEditsOfSevenSingleReplacements)
{
    std::vector<std::string> pages = edgePages();
    for (std::string& page : randomPages())
        pages.push_back(std::move(page));
    pages.push_back("scrollbar-face-color:#111111;scrollbar-arrow-color:#222222;scrollbar-track-color:#333333");
    pages.push_back("scrollbar-face-color:blue;scrollbar-arrow-color:#222222"); // face and arrow share a "#"
    pages.push_back("scrollbar-face-color:#fff;scrollbar-a#Fscrollbar-arrow-color:#222222"); // short value
    for (const TextsCase& c : textsCases()) {
        for (const std::string& original : pages) {
            std::string expected = original;
            const std::vector<ColorEdit> expectedEdits = replaceOneByOne(expected, c.texts);
            std::string page = original;
            const std::vector<ColorEdit> edits = ReplacePageColors(page, c.texts);
            EXPECT_EQ(page, expected) << c.name << ", page " << testing::PrintToString(original);
            ASSERT_EQ(edits.size(), expectedEdits.size()) << c.name << ", page " << testing::PrintToString(original);
            for (std::size_t i = 0; i < edits.size(); ++i) {
                EXPECT_EQ(edits[i].position, expectedEdits[i].position) << c.name << ", edit " << i;
                EXPECT_EQ(edits[i].oldLength, expectedEdits[i].oldLength) << c.name << ", edit " << i;
                EXPECT_EQ(edits[i].newLength, expectedEdits[i].newLength) << c.name << ", edit " << i;
            }
        }
    }
}

TEST(OnePassDecision, ReadsFaceThenArrow)
{
    struct Case {
        const char* name;
        std::string page;
        bool needsBlock;
    };
    const Case cases[] = {
        {"no colours", "<head></head>", true},
        {"black face, no arrow", "scrollbar-face-color:#000000", true},
        {"black face and arrow", "scrollbar-arrow-color:#000000;scrollbar-face-color:#000000", true},
        {"face", "scrollbar-face-color:#000001", false},
        {"black face, arrow", "scrollbar-face-color:#000000;scrollbar-arrow-color:#FFFFFF", false},
        {"arrow before face", "scrollbar-arrow-color:#FFFFFF;scrollbar-face-color:#000000", false},
        {"only other colours", "scrollbar-track-color:#FFFFFF", true},
        {"lower-case black", "scrollbar-face-color:#000000;scrollbar-arrow-color:#00000a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageNeedsBlock(c.page), c.needsBlock) << c.name;
}

} // namespace
