/*
 * Checks the two renderings of the scroll bar style block built from seven slot texts: one page
 * text joined with CRLF, and a list of lines for a memo. Both put the declarations in the order
 * face, highlight, 3D light, dark shadow, Shadow, arrow, track, which differs from the slot order,
 * so a slot mapped to the wrong property fails. Length checks pin the exact byte counts, and the
 * default texts are compared with the same example.
 */
#include <gtest/gtest.h>

#include "style/style_block.h"

using vantelle::SlotTexts;

namespace {

// Slot order: face, arrow, highlight, 3D light, shadow, dark shadow, track.
const SlotTexts kExample{"#C0C0C0", "#000000", "#FFFFFF", "#C0C0C0", "#808080", "#000000", "#E0E0E0"};

} // namespace

TEST(StyleBlock, PageRenderingIsByteExact)
{
    const std::string expected = "<Style type=\"text/css\">\r\n"
                                 "<!--\r\n"
                                 "Body {\r\n"
                                 "scrollbar-face-color:#C0C0C0;scrollbar-highlight-color:#FFFFFF;\r\n"
                                 "scrollbar-3dlight-color:#C0C0C0;\r\n"
                                 "scrollbar-darkshadow-color:#000000;\r\n"
                                 "scrollbar-Shadow-color:#808080;\r\n"
                                 "scrollbar-arrow-color:#000000;\r\n"
                                 "scrollbar-track-color:#E0E0E0;\r\n"
                                 "}\r\n"
                                 "-->\r\n"
                                 "</Style>";
    // The page text puts face and highlight on one line and has no trailing line break. Its 266
    // visible bytes plus 11 CRLF pairs give 288.
    const std::string text = vantelle::StyleBlockPageText(kExample);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), 288u);
}

TEST(StyleBlock, MemoRenderingHasThirteenLinesAndEachDeclarationAlone)
{
    const std::vector<std::string> expected{"<Style type=\"text/css\">",
                                            "<!--",
                                            "Body {",
                                            "scrollbar-face-color:#C0C0C0;",
                                            "scrollbar-highlight-color:#FFFFFF;",
                                            "scrollbar-3dlight-color:#C0C0C0;",
                                            "scrollbar-darkshadow-color:#000000;",
                                            "scrollbar-Shadow-color:#808080;",
                                            "scrollbar-arrow-color:#000000;",
                                            "scrollbar-track-color:#E0E0E0;",
                                            "}",
                                            "-->",
                                            "</Style>"};
    const auto lines = vantelle::StyleBlockLines(kExample);
    EXPECT_EQ(lines, expected);
    // Each line is counted with two extra bytes for a CRLF. The 266 visible bytes in 13 lines give
    // 266 + 26 = 292, four more than the page text.
    std::size_t memoLength = 0;
    for (const auto& line : lines)
        memoLength += line.size() + 2;
    EXPECT_EQ(memoLength, 292u);
}

TEST(StyleBlock, TakesEveryTextVerbatimInBothRenderings)
{
    // Slot texts chosen so that each is distinguishable; one is empty, one not a colour.
    const SlotTexts texts{"face1", "", "#abcdef", "red", "#12", "\xBA\xEC", "#E0E0E0x"};
    const std::string page = vantelle::StyleBlockPageText(texts);
    const auto lines = vantelle::StyleBlockLines(texts);
    // Declarations are listed in rendering order, each paired with the slot text it must carry
    // unchanged.
    const std::pair<const char*, std::string> declarations[] = {
        {"scrollbar-face-color:", "face1"},   {"scrollbar-highlight-color:", "#abcdef"},
        {"scrollbar-3dlight-color:", "red"},  {"scrollbar-darkshadow-color:", "\xBA\xEC"},
        {"scrollbar-Shadow-color:", "#12"},   {"scrollbar-arrow-color:", ""},
        {"scrollbar-track-color:", "#E0E0E0x"},
    };
    for (std::size_t i = 0; i < std::size(declarations); ++i) {
        const std::string declaration = declarations[i].first + declarations[i].second + ";";
        EXPECT_NE(page.find(declaration), std::string::npos) << declaration;
        EXPECT_EQ(lines[3 + i], declaration);
    }
    // 239 is the page length without values: 288 minus seven 7-byte colours. The summands are the
    // lengths of the slot texts in slot order, with face1 being 5 and the empty arrow being 0.
    EXPECT_EQ(page.size(), 239u + 5 + 0 + 7 + 3 + 3 + 2 + 8);
    EXPECT_EQ(page.front(), '<');
    EXPECT_EQ(page.substr(page.size() - 8), "</Style>");
}

TEST(StyleBlock, DefaultsAreTheSlotsDefaultColours)
{
    // The example texts double as the expected defaults, one per slot in slot order.
    EXPECT_EQ(vantelle::DefaultSlotTexts(), kExample);
}
