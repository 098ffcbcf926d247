// Pages from the web that carry scroll bar colours, written by nobody here: read as a user
// would expect, and written with only the colour values changed.
#include <gtest/gtest.h>

#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

using namespace vantelle;

namespace {

// One fixture page. It holds the file name under real-pages/, the seven colour texts a reader
// should return for it in slot order, and the before/after text of each declaration that applying
// kNew should change.
struct RealPage {
    const char* file;
    std::array<std::string, kSlotCount> colours; // slot order
    // What each declaration looks like before and after applying kNew.
    std::vector<std::pair<std::string, std::string>> changes;
};

// Seven distinct values in slot order: face #111111, arrow #222222, highlight #333333, 3D light
// #444444, shadow #555555, dark shadow #666666, track #777777. A value written into the wrong
// declaration therefore shows up as a mismatch.
const SlotTexts kNew{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};

// Built fresh on each call, so each test gets its own copy. The pages differ in spacing after the
// colon, in property case (capital Shadow in r3, all capitals in r4) and in declaration order. The
// expected changes keep each page's own spelling and spacing and swap only the value.
std::vector<RealPage> realPages()
{
    return {
        {"r1_phpbb2_forum_index.html",
         // The lone "#" of the highlight declaration gives the seven bytes that follow it.
         {"#DFDFB9", "#1F4059", "#;\n\tscr", "#EAE8CF", "#DFDFB9", "#DFDFB9", "#EAE8CF"},
         {{"scrollbar-face-color: #DFDFB9", "scrollbar-face-color: #111111"},
          {"scrollbar-highlight-color: #;", "scrollbar-highlight-color: #333333;"},
          {"scrollbar-shadow-color: #DFDFB9", "scrollbar-shadow-color: #555555"},
          {"scrollbar-3dlight-color: #EAE8CF", "scrollbar-3dlight-color: #444444"},
          {"scrollbar-arrow-color:  #1F4059", "scrollbar-arrow-color:  #222222"},
          {"scrollbar-track-color: #EAE8CF", "scrollbar-track-color: #777777"},
          {"scrollbar-darkshadow-color: #DFDFB9", "scrollbar-darkshadow-color: #666666"}}},
        {"r2_zh_utf8_password_form.html",
         {"#DAECFA", "#FFFFFF", "#FFFFFF", "#D1D7DC", "#DAECFA", "#DAECFA", "#DAECFA"},
         {{"scrollbar-face-color:#DAECFA", "scrollbar-face-color:#111111"},
          {"scrollbar-arrow-color:#FFFFFF", "scrollbar-arrow-color:#222222"},
          {"scrollbar-track-color:#DAECFA", "scrollbar-track-color:#777777"},
          {"scrollbar-highlight-color:#FFFFFF", "scrollbar-highlight-color:#333333"},
          {"scrollbar-3dlight-color:#D1D7DC", "scrollbar-3dlight-color:#444444"},
          {"scrollbar-shadow-color:#DAECFA", "scrollbar-shadow-color:#555555"},
          {"scrollbar-darkshadow-color:#DAECFA", "scrollbar-darkshadow-color:#666666"}}},
        {"r3_body_style_capital_Shadow_crlf.html",
         {"#F0F9E8", "#BDBBBE", "#F2F2F0", "#EEF2E4", "#BCBEBB", "#EEF2E4", "#F0F9E8"},
         {{"scrollbar-face-color:#F0F9E8", "scrollbar-face-color:#111111"},
          {"scrollbar-highlight-color:#F2F2F0", "scrollbar-highlight-color:#333333"},
          {"scrollbar-3dlight-color:#EEF2E4", "scrollbar-3dlight-color:#444444"},
          {"scrollbar-darkshadow-color:#EEF2E4", "scrollbar-darkshadow-color:#666666"},
          {"scrollbar-Shadow-color:#BCBEBB", "scrollbar-Shadow-color:#555555"},
          {"scrollbar-arrow-color:#BDBBBE", "scrollbar-arrow-color:#222222"},
          {"scrollbar-track-color:#F0F9E8", "scrollbar-track-color:#777777"}}},
        {"r4_zh_utf8_upper_props_menu.html",
         {"#538ec6", "#2c6daa", "#dce5f0", "#dce5f0", "#2c6daa", "#dce5f0", "#dce5f0"},
         {{"SCROLLBAR-FACE-COLOR: #538ec6", "SCROLLBAR-FACE-COLOR: #111111"},
          {"SCROLLBAR-HIGHLIGHT-COLOR: #dce5f0", "SCROLLBAR-HIGHLIGHT-COLOR: #333333"},
          {"SCROLLBAR-SHADOW-COLOR: #2c6daa", "SCROLLBAR-SHADOW-COLOR: #555555"},
          {"SCROLLBAR-3DLIGHT-COLOR: #dce5f0", "SCROLLBAR-3DLIGHT-COLOR: #444444"},
          {"SCROLLBAR-ARROW-COLOR: #2c6daa", "SCROLLBAR-ARROW-COLOR: #222222"},
          {"SCROLLBAR-TRACK-COLOR: #dce5f0", "SCROLLBAR-TRACK-COLOR: #777777"},
          {"SCROLLBAR-DARKSHADOW-COLOR: #dce5f0", "SCROLLBAR-DARKSHADOW-COLOR: #666666"}}},
    };
}

} // namespace

TEST(RealPages, ReadTheColoursTheAuthorsWrote)
{
    // Reads each fixture in place and compares all seven slots at once. The file name is streamed
    // into the failure message, so a mismatch names the page.
    for (const RealPage& p : realPages())
        EXPECT_EQ(ReadColorsFromPage(test::fixturePath(std::string("real-pages/") + p.file)), p.colours) << p.file;
}

TEST(RealPages, ApplyingChangesOnlyTheValues)
{
    for (const RealPage& p : realPages()) {
        // A fresh temporary folder per page, so the fixture itself is never written.
        test::TempDir dir;
        const auto original = test::readFile(test::fixturePath(std::string("real-pages/") + p.file));
        const auto page = dir / p.file;
        test::writeFile(page, original);

        // The expected output is derived from the original by replacing, for each pair, the first
        // occurrence of the before text with the after text. For example, in r1
        // 'scrollbar-highlight-color: #;' becomes '#333333;', growing the page by six bytes while
        // everything else stays byte for byte.
        std::string expected = original;
        for (const auto& [before, after] : p.changes) {
            const auto at = expected.find(before);
            // Stops this page's checks if a before text is missing, since the replace below would
            // otherwise be handed npos.
            ASSERT_NE(at, std::string::npos) << p.file << ": " << before;
            expected.replace(at, before.size(), after);
        }
        // Replace is the expected action for a page whose colours already exist, and the whole
        // file must then equal the derived text.
        EXPECT_EQ(ApplyStyleToPage(page, kNew), PageAction::Replace) << p.file;
        EXPECT_EQ(test::readFile(page), expected) << p.file;
        // Read back, every colour is the one written, and a second run changes nothing.
        EXPECT_EQ(ReadColorsFromPage(page), kNew) << p.file;
        // The return value is ignored here. Only the file bytes matter, and they must equal the
        // first result.
        ApplyStyleToPage(page, kNew);
        EXPECT_EQ(test::readFile(page), expected) << p.file;
    }
}
