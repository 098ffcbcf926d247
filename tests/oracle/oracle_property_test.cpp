// The engine held to the plain oracle: on seeded generated pages, on hand-worked cases and on
// every fixture page, for the reader, the decision, the "</HEAD>" search, the replacement and
// whole-file application.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "page_generator.h"
#include "page_oracle.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "style/style_block.h"
#include "support/temp_dir.h"
#include "window_scan.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using vantelle::test::readFile;
using vantelle::test::TempDir;
using vantelle::test::writeFile;

namespace {

// Checks the vantelle engine against a separate oracle implementation on pages from seeded
// PageGenerators, on hand-worked cases and on every fixture page. ReaderAgrees and
// ReplacementAgrees compare results in memory and return AssertionResults, so a caller can add the
// seed and page index to a failure. ExpectFileApplyAgrees goes through a real file in a temporary
// directory. It checks the bytes, the action, the permission bits, the inode where it must be
// kept, that a symlink stays a symlink, and that no ".vantelle-" file is left behind. The ToEngine
// overloads translate oracle texts and actions into engine types. Shown quotes a page for failure
// messages, writing control bytes, bytes above 0x7E and the backslash as \xHH, so a CR shows as
// \x0D and a backslash as \x5C.
std::string Shown(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || b == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return "\"" + out + "\"";
}

// Copies the texts element by element in slot order, so slot n lands at index n-1 in both types.
vantelle::SlotTexts ToEngine(const oracle::Texts& texts)
{
    vantelle::SlotTexts out;
    std::copy(texts.begin(), texts.end(), out.begin());
    return out;
}

// Both Unchanged and any value outside the three cases fall through to the final return, which
// gives Unchanged.
vantelle::PageAction ToEngine(oracle::Action action)
{
    switch (action) {
    case oracle::Action::Insert:
        return vantelle::PageAction::Insert;
    case oracle::Action::Replace:
        return vantelle::PageAction::Replace;
    case oracle::Action::Unchanged:
        break;
    }
    return vantelle::PageAction::Unchanged;
}

// Every reading function of the engine against the oracle, on one page.
testing::AssertionResult ReaderAgrees(const std::string& page)
{
    // Computed once for the whole page and then compared slot by slot with the oracle's reading.
    const auto all = vantelle::PageColorsIn(page);
    for (int slot = 1; slot <= oracle::kSlots; ++slot) {
        // The located position must equal the oracle's Locate for the slot, including when neither
        // side finds one.
        const auto at = vantelle::FindPageColor(page, slot);
        if (at != oracle::Locate(page, slot))
            return testing::AssertionFailure() << "FindPageColor slot " << slot << " on " << Shown(page);
        const std::string want = oracle::Read(page, slot);
        if (vantelle::PageColorIn(page, slot) != want)
            return testing::AssertionFailure()
                   << "PageColorIn slot " << slot << " gave " << Shown(vantelle::PageColorIn(page, slot)) << ", oracle "
                   << Shown(want) << " on " << Shown(page);
        if (all[static_cast<std::size_t>(slot - 1)] != want)
            return testing::AssertionFailure()
                   << "PageColorsIn slot " << slot << " gave " << Shown(all[static_cast<std::size_t>(slot - 1)])
                   << ", oracle " << Shown(want) << " on " << Shown(page);
    }
    // Streamed in windows, as a page read from a file in pieces arrives.
    for (const std::size_t width : {std::size_t{1}, std::size_t{3}, std::size_t{10}, std::size_t{4096}}) {
        // With widths 1 and 3, every property name and value is split across window boundaries.
        // The located positions and the values read must still equal the oracle's whole-page
        // results.
        const auto windowed = fuzzcheck::ScanInWindows(page, width);
        for (int slot = 1; slot <= oracle::kSlots; ++slot) {
            const auto i = static_cast<std::size_t>(slot - 1);
            if (windowed.hashes[i] != oracle::Locate(page, slot) || windowed.values[i] != oracle::Read(page, slot))
                return testing::AssertionFailure() << "ColorScan in windows of " << width << ", slot " << slot
                                                   << " gave " << Shown(windowed.values[i]) << " on " << Shown(page);
        }
    }
    // The decision and the </HEAD> search are compared once per page, after every slot has agreed.
    if (vantelle::PageNeedsBlock(page) != oracle::NeedsBlock(page))
        return testing::AssertionFailure() << "PageNeedsBlock on " << Shown(page);
    if (vantelle::FindHeadEnd(page) != oracle::HeadEnd(page))
        return testing::AssertionFailure() << "FindHeadEnd on " << Shown(page);
    return testing::AssertionSuccess();
}

// One slot's replacement in memory, engine against oracle, for every slot in turn.
testing::AssertionResult ReplacementAgrees(const std::string& page, const oracle::Texts& texts)
{
    // Each slot is replaced on fresh copies of the page, so one slot's edit never shifts the
    // positions another slot sees.
    for (int slot = 1; slot <= oracle::kSlots; ++slot) {
        const std::string& text = texts[static_cast<std::size_t>(slot - 1)];
        std::string engine = page;
        std::string expected = page;
        const auto edit = vantelle::ReplacePageColor(engine, slot, text);
        const bool replaced = oracle::Replace(expected, slot, text);
        // Whether a replacement happened and the resulting bytes must both agree with the oracle.
        if (edit.has_value() != replaced || engine != expected)
            return testing::AssertionFailure()
                   << "ReplacePageColor slot " << slot << " text " << Shown(text) << " on " << Shown(page) << ": "
                   << Shown(engine) << " vs oracle " << Shown(expected);
        if (edit) {
            // An edit is returned only when the oracle also replaced, so the oracle has located a
            // position here.
            const std::size_t at = *oracle::Locate(page, slot);
            // The edit must report the oracle's position, the oracle's length for the old value
            // there, and the size of the new text.
            if (edit->position != at || edit->oldLength != oracle::OldValueLength(page, at) ||
                edit->newLength != text.size())
                return testing::AssertionFailure() << "ColorEdit of slot " << slot << " on " << Shown(page);
        }
    }
    // All seven in block order, in one pass.
    std::string onePass = page;
    // The single-pass engine call must equal the oracle replacing one slot at a time in
    // ReplaceOrder. Where two slots share one hash, that order decides which text remains.
    vantelle::ReplacePageColors(onePass, ToEngine(texts));
    std::string expected = page;
    for (const int slot : oracle::ReplaceOrder())
        oracle::Replace(expected, slot, texts[static_cast<std::size_t>(slot - 1)]);
    if (onePass != expected)
        return testing::AssertionFailure()
               << "ReplacePageColors on " << Shown(page) << ": " << Shown(onePass) << " vs oracle " << Shown(expected);
    return testing::AssertionSuccess();
}

// Fixed seeds make each generated page reproducible from the seed and index in a failure message.
constexpr std::uint32_t kSeeds[] = {1, 7, 2024, 90210, 3141592};

TEST(OracleGenerated, ReaderDecisionAndHeadSearchAgree)
{
    for (const std::uint32_t seed : kSeeds) {
        oracle::PageGenerator gen(seed);
        // 3000 pages for each of five seeds. ASSERT stops at the first page that disagrees.
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(ReaderAgrees(gen.page())) << "seed " << seed << " page " << i;
    }
}

TEST(OracleGenerated, ReplacementOfEachSlotAgrees)
{
    for (const std::uint32_t seed : kSeeds) {
        oracle::PageGenerator gen(seed);
        // Each page is paired with texts drawn from the same generator, 2000 pages per seed.
        for (int i = 0; i < 2000; ++i) {
            const std::string page = gen.page();
            ASSERT_TRUE(ReplacementAgrees(page, gen.texts())) << "seed " << seed << " page " << i;
        }
    }
}

// Whole files through the one-shot ApplyStyleToPage: bytes, action, what an in-place change
// keeps, what an insertion keeps, and no temporary file left behind.
void ExpectFileApplyAgrees(const std::string& page, const oracle::Texts& texts, mode_t mode, bool throughLink,
                           std::set<vantelle::PageAction>* seen = nullptr)
{
    // Each call gets its own directory, so the leftover scan at the end sees only this call's
    // files.
    TempDir dir;
    const fs::path real = dir / "real/page.htm";
    writeFile(real, page);
    // The mode is set explicitly, so the later check compares against a known value and not
    // against whatever writeFile left.
    ASSERT_EQ(::chmod(real.c_str(), mode), 0);
    fs::path named = real;
    if (throughLink) {
        named = dir / "link.htm";
        // The link target is relative and resolves from the link's own directory to real/page.htm.
        fs::create_symlink("real/page.htm", named);
    }
    struct stat before {};
    ASSERT_EQ(::stat(real.c_str(), &before), 0);

    // The read goes through named, which may be the symlink.
    const auto read = vantelle::ReadColorsFromPage(named);
    for (int slot = 1; slot <= oracle::kSlots; ++slot)
        EXPECT_EQ(read[static_cast<std::size_t>(slot - 1)], oracle::Read(page, slot)) << "slot " << slot << Shown(page);

    const oracle::Applied expected = oracle::Apply(page, texts);
    const vantelle::PageAction action = vantelle::ApplyStyleToPage(named, ToEngine(texts));
    if (seen != nullptr)
        seen->insert(action);

    EXPECT_EQ(action, ToEngine(expected.action)) << Shown(page);
    EXPECT_EQ(readFile(real), expected.page) << Shown(page);
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits from
    // st_mode.
    EXPECT_EQ(after.st_mode & 07777, mode) << Shown(page);
    // Only pages left unchanged or replaced in place are held to their inode. An insertion and a
    // replacement that is not in place are not checked here.
    const bool keepsInode = expected.action == oracle::Action::Unchanged ||
                            (expected.action == oracle::Action::Replace && expected.inPlace);
    if (keepsInode) {
        EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged or in-place page keeps its inode: " << Shown(page);
    }
    if (throughLink) {
        EXPECT_TRUE(fs::is_symlink(named)) << "the link stays a link";
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        // rfind with start position 0 returns 0 only when the file name begins with ".vantelle-".
        EXPECT_EQ(entry.path().filename().native().rfind(".vantelle-", 0), std::string::npos)
            << "left behind: " << entry.path();
    }
}

TEST(OracleGenerated, WholeFileApplicationAgrees)
{
    std::set<vantelle::PageAction> seen;
    oracle::PageGenerator gen(42);
    for (int i = 0; i < 120; ++i) {
        const std::string page = gen.page();
        const oracle::Texts texts = gen.texts();
        // The mode and whether to go through a link are drawn from the same seeded generator, so
        // each page's setup can be reproduced.
        const mode_t mode = gen.chance(50) ? 0644 : 0600;
        const bool throughLink = gen.chance(25);
        SCOPED_TRACE("page " + std::to_string(i));
        ExpectFileApplyAgrees(page, texts, mode, throughLink, &seen);
        // An ASSERT inside the void helper returns only from the helper, so the loop checks for a
        // fatal failure here and stops.
        if (HasFatalFailure())
            return;
    }
    // The generator must reach all three outcomes, or this test proves less than it says.
    EXPECT_EQ(seen.size(), 3u);
}

// Hand-worked pages: the expected values were worked out by reading the rules, not by
// running either implementation, so a fault shared by both still shows.
struct ReadCase {
    const char* name;
    std::string page;
    std::array<const char*, 7> values; // face, arrow, highlight, 3dlight, shadow, darkshadow, track
    // Expected result of the block decision. In every case below it is true exactly when face and
    // arrow both read #000000.
    bool needsBlock;
};

class OracleHandWorked : public testing::TestWithParam<ReadCase> {};

// Both implementations are checked against the hand values, not against each other.
TEST_P(OracleHandWorked, OracleAndEngineReadTheWorkedValues)
{
    const ReadCase& c = GetParam();
    for (int slot = 1; slot <= 7; ++slot) {
        EXPECT_EQ(oracle::Read(c.page, slot), c.values[static_cast<std::size_t>(slot - 1)]) << "oracle, slot " << slot;
        EXPECT_EQ(vantelle::PageColorIn(c.page, slot), c.values[static_cast<std::size_t>(slot - 1)])
            << "engine, slot " << slot;
    }
    EXPECT_EQ(oracle::NeedsBlock(c.page), c.needsBlock);
    EXPECT_EQ(vantelle::PageNeedsBlock(c.page), c.needsBlock);
}

const char* const kBlack = "#000000";

// The cases show names matched in any letter case, the value taken as the first # after the name
// even past other text, a zero byte ending a value, and non-ASCII bytes in a name matching
// nothing. The s suffix keeps the embedded zero byte in the std::string.
INSTANTIATE_TEST_SUITE_P(
    Pages, OracleHandWorked,
    testing::Values(ReadCase{"Empty", "", {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}, true},
                    ReadCase{"ShadowBeforeDarkShadow",
                             "SCROLLBAR-SHADOW-COLOR:#111111;scrollbar-DarkShadow-color:#222222",
                             {kBlack, kBlack, kBlack, kBlack, "#111111", "#222222", kBlack},
                             true},
                    ReadCase{"DarkShadowBeforeShadow",
                             "scrollbar-darkshadow-color:#222222;scrollbar-shadow-color:#111111",
                             {kBlack, kBlack, kBlack, kBlack, "#111111", "#222222", kBlack},
                             true},
                    // The word compare of the first prefix swallows the start of the second.
                    ReadCase{"PrefixInsideComparedWord",
                             "scrollbar-scrollbar-face-color:#abcdef",
                             {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack},
                             true},
                    ReadCase{"HashBeforeNameIsNotTheValue",
                             "#999999 Scrollbar-Face-Color: #aBc123",
                             {"#aBc123", kBlack, kBlack, kBlack, kBlack, kBlack, kBlack},
                             false},
                    ReadCase{"ValueIsFirstHashAnywhereLater",
                             "scrollbar-arrow-color: red;</style></head><p>#1 of 2",
                             {kBlack, "#1 of 2", kBlack, kBlack, kBlack, kBlack, kBlack},
                             false},
                    ReadCase{"ShortTailAndZeroByte",
                             "scrollbar-face-color:#00\0zz scrollbar-track-color:#12"s,
                             {"#00", kBlack, kBlack, kBlack, kBlack, kBlack, "#12"},
                             false},
                    ReadCase{"ChineseBytesNeverMatchLetters",
                             "\xD3\xC3scrollbar-\xC3\xE6-color:#123456 scrollbar-3DLIGHT-color:#654321",
                             {kBlack, kBlack, kBlack, "#654321", kBlack, kBlack, kBlack},
                             true}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The round trip: texts written are the texts read back, and where it cannot hold.
TEST(OracleRoundTrip, InsertedBlockReadsBackWhenNothingPrecedesIt)
{
    const oracle::Texts texts{"#A1B2C3", "#0000FF", "#ffffff", "#123456", "#654321", "#FEDCBA", "#e0e0e0"};
    // In the third page, the face property stands after </Head>, so the inserted block comes first
    // and is what the engine reads back.
    for (const std::string& page : {std::string("<html><head>\r\n</HEAD><body></body>"), std::string("</head>"),
                                    std::string("\xD6\xD0</Head>scrollbar-face-color:#000000")}) {
        const oracle::Applied applied = oracle::Apply(page, texts);
        ASSERT_EQ(applied.action, oracle::Action::Insert) << Shown(page);
        // After an insertion, every slot must read back exactly the text that was written.
        const auto values = vantelle::PageColorsIn(applied.page);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], texts[i]) << Shown(page) << " slot " << i + 1;
    }
}

TEST(OracleRoundTrip, PropertyNameBeforeHeadWinsOverTheInsertedBlock)
{
    // Face and arrow read black, so the page receives a block; but the highlight name in front
    // of "</HEAD>" is met first, so the highlight reads what the page had, not what was written.
    const std::string page = "<style>scrollbar-highlight-color:#123456</style></head>";
    oracle::Texts texts{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};
    TempDir dir;
    writeFile(dir / "p.htm", page);
    // The page still gets an Insert, because face and arrow read black even though the highlight
    // is set.
    ASSERT_EQ(vantelle::ApplyStyleToPage(dir / "p.htm", ToEngine(texts)), vantelle::PageAction::Insert);
    const auto values = vantelle::ReadColorsFromPage(dir / "p.htm");
    // Index 2 is the highlight slot. It keeps the page's own #123456, while face (index 0) reads
    // the written text.
    EXPECT_EQ(values[2], "#123456");
    EXPECT_EQ(values[0], "#111111");
    // The file's bytes must match the oracle's Apply.
    EXPECT_EQ(readFile(dir / "p.htm"), oracle::Apply(page, texts).page);
}

TEST(OracleRoundTrip, SharedHashTakesTheLastSlotWritten)
{
    // Two property names before one "#": both slots locate it, and the one later in the order
    // face, highlight, 3D light, dark shadow, shadow, arrow, track writes last, whichever name
    // stands first in the page.
    struct Slot {
        int number;
        const char* property;
    };
    // Each pair puts an earlier and a later entry of this list before one hash.
    const Slot order[] = {{1, "scrollbar-face-color"},    {3, "scrollbar-highlight-color"},
                          {4, "scrollbar-3dlight-color"}, {6, "scrollbar-darkshadow-color"},
                          {5, "scrollbar-shadow-color"},  {2, "scrollbar-arrow-color"},
                          {7, "scrollbar-track-color"}};
    const oracle::Texts texts{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};
    for (std::size_t first = 0; first < std::size(order); ++first) {
        for (std::size_t later = first + 1; later < std::size(order); ++later) {
            // For first=face and later=highlight, the page "scrollbar-face-color:
            // scrollbar-highlight-color: #ABCDEF;" must end with #333333. Both name orders are
            // tried, for 21 pairs.
            const std::string winner = texts[static_cast<std::size_t>(order[later].number - 1)];
            for (const bool laterNameFirst : {false, true}) {
                const std::string a = order[laterNameFirst ? later : first].property;
                const std::string b = order[laterNameFirst ? first : later].property;
                const std::string page = a + ": " + b + ": #ABCDEF;";
                const std::string want = a + ": " + b + ": " + winner + ";";
                std::string sequential = page;
                for (const int slot : oracle::ReplaceOrder())
                    oracle::Replace(sequential, slot, texts[static_cast<std::size_t>(slot - 1)]);
                EXPECT_EQ(sequential, want) << page;
                std::string onePass = page;
                vantelle::ReplacePageColors(onePass, ToEngine(texts));
                EXPECT_EQ(onePass, want) << page;
            }
        }
    }
}

TEST(OracleHeadEnd, FirstClosingHeadInAnyCase)
{
    struct Case {
        std::string page;
        std::optional<std::size_t> at;
    };
    // "< HEAD>" and "<\\head>" do not match, so the match is the "</head>" at index 7. A missing
    // "/" position, a missing ">" and "</HEADER>" give no match. "<</head>>" and a leading
    // non-ASCII byte both match at 1.
    const Case cases[] = {
        {"</head>", 0}, {"x</HeAd>y</HEAD>", 1}, {"< HEAD></head>", 7}, {"<\\head></head>", 7}, {"</ head>", {}},
        {"</HEAD", {}}, {"<</head>>", 1},        {"</HEADER>", {}},     {"\xD6</hEAD>", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oracle::HeadEnd(c.page), c.at) << Shown(c.page);
        EXPECT_EQ(vantelle::FindHeadEnd(c.page), c.at) << Shown(c.page);
    }
}

// Every page under tests/fixtures, with texts of every shape the slots may hold.
std::vector<fs::path> FixturePages()
{
    std::vector<fs::path> pages;
    // VANTELLE_FIXTURES_DIR is a build-time path. The extension is lowercased so that .HTM and
    // .HTML also count.
    for (const auto& entry : fs::recursive_directory_iterator(VANTELLE_FIXTURES_DIR)) {
        std::string ext = entry.path().extension().native();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (entry.is_regular_file() && (ext == ".htm" || ext == ".html"))
            pages.push_back(entry.path());
    }
    // Sorting gives a fixed order, so failures appear in the same sequence on every run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// The third set holds texts that are empty, short, long, named or partial, so replacements change
// the page's length.
const oracle::Texts kTextSets[] = {
    {"#C0C0C0", "#000000", "#FFFFFF", "#C0C0C0", "#808080", "#000000", "#E0E0E0"},
    {"#a0b0c0", "#0a0b0c", "#ffffff", "#123abc", "#fedcba", "#000001", "#e0e0e0"},
    {"#000000", "#000000", "#abc", "", "#12345678", "red", "#1"},
};

TEST(OracleFixtures, EveryFixturePageAgrees)
{
    const std::vector<fs::path> pages = FixturePages();
    ASSERT_FALSE(pages.empty()) << "no fixture pages under " << VANTELLE_FIXTURES_DIR;
    for (const fs::path& path : pages) {
        SCOPED_TRACE(path.native());
        const std::string page = readFile(path);
        EXPECT_TRUE(ReaderAgrees(page));
        // Each fixture page is checked with every text set, both in memory and through a file.
        for (const oracle::Texts& texts : kTextSets) {
            EXPECT_TRUE(ReplacementAgrees(page, texts));
            ExpectFileApplyAgrees(page, texts, 0644, false);
            // Applying twice: the second application sees what the first left.
            const std::string once = oracle::Apply(page, texts).page;
            EXPECT_TRUE(ReaderAgrees(once));
            ExpectFileApplyAgrees(once, texts, 0644, false);
        }
    }
}

} // namespace
