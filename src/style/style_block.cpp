/*
 * Builds the classic scroll bar style block from the seven slot texts in two renderings: separate
 * lines for the code window and CR LF joined bytes for a page. Both walk the same opening,
 * declaration and closing tables, so they always agree on order and content.
 */
#include "style/style_block.h"

#include "slots/colour_text.h"

namespace vantelle {

namespace {

// Property names in block order; the shadow row is written with a capital S.
struct Declaration {
    const char* property;
    ColorSlot slot;
};
constexpr Declaration kDeclarations[] = {
    {"scrollbar-face-color:", kFace},           {"scrollbar-highlight-color:", kHighLight},
    {"scrollbar-3dlight-color:", kD3Light},     {"scrollbar-darkshadow-color:", kDarkShadow},
    {"scrollbar-Shadow-color:", kShadow},       {"scrollbar-arrow-color:", kArrow},
    {"scrollbar-track-color:", kTrack},
};

constexpr const char* kOpening[] = {"<Style type=\"text/css\">", "<!--", "Body {"};
constexpr const char* kClosing[] = {"}", "-->", "</Style>"};

std::string declaration(const Declaration& d, const SlotTexts& texts)
{
    // The slot picks its text at slot - 1, and the text goes in unchecked.
    return std::string(d.property) + texts[static_cast<std::size_t>(d.slot - 1)] + ";";
}

} // namespace

SlotTexts DefaultSlotTexts()
{
    SlotTexts texts;
    // A slot that kSlots does not list keeps an empty text.
    for (const SlotInfo& info : kSlots)
        texts[static_cast<std::size_t>(info.slot - 1)] =
            RgbToColorText(info.defaultRed, info.defaultGreen, info.defaultBlue);
    return texts;
}

std::vector<std::string> StyleBlockLines(const SlotTexts& texts)
{
    // That is 3 opening lines, 7 declarations and 3 closing lines, 13 in all.
    std::vector<std::string> lines(std::begin(kOpening), std::end(kOpening));
    for (const Declaration& d : kDeclarations)
        lines.push_back(declaration(d, texts));
    lines.insert(lines.end(), std::begin(kClosing), std::end(kClosing));
    return lines;
}

std::string StyleBlockPageText(const SlotTexts& texts)
{
    std::string text;
    for (const char* line : kOpening)
        text.append(line).append("\r\n");
    // The face declaration ends without a line break; every other one ends with CR LF.
    bool first = true;
    for (const Declaration& d : kDeclarations) {
        // For example, the face and highlight declarations run together as
        // "...#C0C0C0;scrollbar-highlight-color:#FFFFFF;" followed by CR LF.
        text += declaration(d, texts);
        if (!first)
            text += "\r\n";
        first = false;
    }
    // The last declaration's CR LF already ends the line before "}".
    text.append(kClosing[0]).append("\r\n").append(kClosing[1]).append("\r\n").append(kClosing[2]);
    return text;
}

} // namespace vantelle
