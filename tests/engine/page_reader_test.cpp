/*
 * Checks the page readers on in-memory pages and files: the one-slot and all-slot readers against
 * a table, their agreement on mixed pages, the hash offset from FindPageColor, and the file
 * readers' error. Names are matched in any case. After a name, the first "#" found later in the
 * page starts the value, which is the seven bytes from that hash, cut short by the page end or a
 * zero byte. A slot whose name or hash is not found reads as "#000000".
 */
#include <gtest/gtest.h>

#include "pages/file_error.h"
#include "pages/page_reader.h"
#include "support/temp_dir.h"

using namespace vantelle;

namespace {

// One page, the slot to read from it, and the text the reader must give.
struct ReadCase {
    const char* name;
    std::string page;
    ColorSlot slot;
    std::string expected;
};

// The cases cover name case, blanks and line breaks before the value, colour words that send the
// search to a later hash, repeated names, shadow against darkshadow, values cut short, and names
// that start inside an earlier word.
std::vector<ReadCase> readCases()
{
    using namespace std::string_literals;
    return {
        {"lower case name", "scrollbar-face-color:#123456;", kFace, "#123456"},
        {"upper case name", "SCROLLBAR-FACE-COLOR:#123456;", kFace, "#123456"},
        {"capital initials", "Scrollbar-Face-Color:#123456;", kFace, "#123456"},
        {"blanks around colon", "scrollbar-face-color : #123456 ;", kFace, "#123456"},
        {"line break before value", "scrollbar-face-color:\r\n\t#123456", kFace, "#123456"},
        {"in a style attribute", "<body style=\"scrollbar-arrow-color:#ABCDEF\">", kArrow, "#ABCDEF"},
        {"in plain text", "the scrollbar-track-color is #0a0b0c here", kTrack, "#0a0b0c"},
        {"value keeps its case", "scrollbar-3dlight-color:#abcdef;", kD3Light, "#abcdef"},
        {"colour word takes the next hash", "scrollbar-face-color:red;} a{color:#FF0000}", kFace, "#FF0000"},
        {"colour word and no hash after", "#111111 scrollbar-face-color:red;", kFace, "#000000"},
        {"first occurrence wins", "scrollbar-face-color:#111111;scrollbar-face-color:#222222;", kFace, "#111111"},
        {"not located", "<html><head></head></html>", kFace, "#000000"},
        {"empty page", "", kTrack, "#000000"},
        {"shadow before dark shadow: shadow", "scrollbar-shadow-color:#111111;scrollbar-darkshadow-color:#222222",
         kShadow, "#111111"},
        {"shadow before dark shadow: dark", "scrollbar-shadow-color:#111111;scrollbar-darkshadow-color:#222222",
         kDarkShadow, "#222222"},
        {"dark shadow before shadow: shadow", "scrollbar-darkshadow-color:#222222;scrollbar-shadow-color:#111111",
         kShadow, "#111111"},
        {"dark shadow before shadow: dark", "scrollbar-darkshadow-color:#222222;scrollbar-shadow-color:#111111",
         kDarkShadow, "#222222"},
        {"highlight is not 3dlight", "scrollbar-3dlight-color:#333333;scrollbar-highlight-color:#444444", kHighLight,
         "#444444"},
        {"value short at end of page", "scrollbar-face-color:#12", kFace, "#12"},
        {"value cut at a zero byte", "scrollbar-face-color:#12\0" "456"s, kFace, "#12"},
        {"seven bytes taken as they stand", "scrollbar-face-color:#abc;x", kFace, "#abc;x"},
        {"word compared right behind the prefix", "scrollbar-xface-color:#111111", kFace, "#000000"},
        // After a mismatch the scan resumes behind the compared word, so a name that
        // begins inside those bytes is passed over and the later one decides.
        {"resume behind the compared word", "scrollbar-scrollbar-face-color:#111111;scrollbar-face-color:#222222",
         kFace, "#222222"},
        {"resume behind a ten-byte word", "scrollbar-scrollbar-darkshadow-color:#1;scrollbar-darkshadow-color:#2",
         kDarkShadow, "#2"},
        {"a name right after the compared word is found", "scrollbar-trackscrollbar-face-color:#111111", kFace,
         "#111111"},
        {"chinese bytes never match letters", "\xD6\xD0scrollbar-face-color:\xCE\xC4#0F0F0F", kFace, "#0F0F0F"},
    };
}

} // namespace

TEST(PageReader, LocatesAndReadsValues)
{
    // Slots count from 1, so slot s sits at index s - 1 in the all-slot result.
    for (const ReadCase& c : readCases()) {
        EXPECT_EQ(PageColorIn(c.page, c.slot), c.expected) << c.name;
        // The one-pass reader of all seven agrees with the reader of one slot.
        EXPECT_EQ(PageColorsIn(c.page)[static_cast<std::size_t>(c.slot - 1)], c.expected) << c.name;
    }
}

TEST(PageReader, OnePassAgreesWithSevenScansOnMixedPages)
{
    // Names cut short by other names, a missing colon, and colour words followed by a single hash
    // that both face and arrow reach.
    const std::string pages[] = {
        "scrollbar-trackscrollbar-face-color:#1;scrollbar-arrowscrollbar-track-color:#2;scrollbar-arrow-color:#3",
        "SCROLLBAR-DARKSHADOW-COLOR:#aaaaaa scrollbar-shadow-color:#bbbbbb scrollbar-3dlight-color #cccccc",
        "scrollbar-scrollbar-face-color:#010101 scrollbar-highlight-colorscrollbar-track-color:#020202",
        "scrollbar-face-color:red scrollbar-arrow-color:blue #123456",
    };
    for (const std::string& page : pages) {
        const auto all = PageColorsIn(page);
        for (const SlotInfo& info : kSlots)
            EXPECT_EQ(all[static_cast<std::size_t>(info.slot - 1)], PageColorIn(page, info.slot))
                << page << " slot " << info.slot;
    }
}

TEST(PageReader, FindPageColorGivesThePositionOfTheHash)
{
    const std::string page = "a{scrollbar-arrow-color: #00FF00}";
    const auto at = FindPageColor(page, kArrow);
    ASSERT_TRUE(at.has_value());
    // The result is the offset of the hash itself, after the blank that follows the colon.
    EXPECT_EQ(*at, page.find('#'));
    EXPECT_FALSE(FindPageColor(page, kFace).has_value());
    // Slot numbers 0 and 8 find nothing, even on a page that holds a value.
    EXPECT_FALSE(FindPageColor(page, 0).has_value());
    EXPECT_FALSE(FindPageColor(page, 8).has_value());
}

TEST(PageReader, ReadsFilesAndReportsMissingOnes)
{
    test::TempDir dir;
    const auto page = dir / "page.htm";
    test::writeFile(page, "<style>body{scrollbar-face-color:#F0F0F0;scrollbar-track-color:#0e0e0e}</style>");
    const auto colours = ReadColorsFromPage(page);
    EXPECT_EQ(colours[0], "#F0F0F0");
    EXPECT_EQ(colours[6], "#0e0e0e");
    // Only face and track are on the page, so the five slots between them read as "#000000".
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(colours[i], "#000000");
    EXPECT_EQ(ReadPageColor(page, kTrack), "#0e0e0e");

    const auto missing = dir / "missing.htm";
    try {
        (void)ReadColorsFromPage(missing);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        // The file error is the bare message and path. The command-line tool adds the full stop
        // when it displays it.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing.native());
    }
}
