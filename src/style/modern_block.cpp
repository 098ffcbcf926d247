#include "style/modern_block.h"

#include <utility>

namespace vantelle {

namespace {

// Arrow glyphs as staircases on whole pixels, so that no edge pixel is blended: a 7 × 4
// triangle for the vertical bar's buttons, 4 × 7 for the horizontal bar's.
struct Glyph {
    ArrowDirection direction;
    const char* selector; // the button it sits on
    GlyphBox box;
    const char* path;
};
constexpr Glyph kGlyphs[] = {
    {ArrowDirection::Up, "::-webkit-scrollbar-button:single-button:vertical:decrement", {5, 6, 7, 4},
     "M3 0h1v1h1v1h1v1h1v1H0V3h1V2h1V1h1z"},
    {ArrowDirection::Down, "::-webkit-scrollbar-button:single-button:vertical:increment", {5, 7, 7, 4},
     "M0 0h7v1h-1v1h-1v1h-1v1h-1v-1h-1v-1h-1v-1h-1z"},
    {ArrowDirection::Left, "::-webkit-scrollbar-button:single-button:horizontal:decrement", {6, 5, 4, 7},
     "M3 0h1v7h-1v-1h-1v-1h-1v-1h-1v-1h1v-1h1v-1h1z"},
    {ArrowDirection::Right, "::-webkit-scrollbar-button:single-button:horizontal:increment", {7, 5, 4, 7},
     "M0 0h1v1h1v1h1v1h1v1h-1v1h-1v1h-1v1h-1z"},
};

constexpr std::pair<ModernPart, ColorSlot> kPartSlots[] = {
    {ModernPart::Track, kTrack},
    {ModernPart::Corner, kFace},
    {ModernPart::Face, kFace},
    {ModernPart::OuterTopLeft, kD3Light},
    {ModernPart::InnerTopLeft, kHighLight},
    {ModernPart::InnerBottomRight, kShadow},
    {ModernPart::OuterBottomRight, kDarkShadow},
    {ModernPart::Arrow, kArrow},
};

// Colour text of the part's slot; components keep their low eight bits.
std::string css(const SlotColours& colours, ModernPart part)
{
    const Rgb& c = colours[static_cast<std::size_t>(ModernPartSlot(part) - 1)];
    return RgbToColorText(c.red & 255, c.green & 255, c.blue & 255);
}

// In a data URI the "#" would start the fragment, and "<" and ">" are not URL characters.
std::string uriEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '#': out += "%23"; break;
        case '<': out += "%3C"; break;
        case '>': out += "%3E"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string glyphRule(const Glyph& g, const std::string& colour)
{
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(g.box.width) +
                            "' height='" + std::to_string(g.box.height) + "'><path fill='" + colour + "' d='" +
                            g.path + "'/></svg>";
    return std::string(g.selector) + "{background-image:url(\"data:image/svg+xml," + uriEscaped(svg) +
           "\");background-position:" + std::to_string(g.box.left) + "px " + std::to_string(g.box.top) + "px}";
}

char folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Case-blind search for an ASCII text, from `from`.
std::size_t findFolded(std::string_view page, std::string_view text, std::size_t from)
{
    if (text.size() > page.size())
        return std::string_view::npos;
    for (std::size_t at = from; at + text.size() <= page.size(); ++at) {
        std::size_t i = 0;
        while (i < text.size() && folded(page[at + i]) == folded(text[i]))
            ++i;
        if (i == text.size())
            return at;
    }
    return std::string_view::npos;
}

std::string openingTag() { return "<style id=\"" + std::string(kModernBlockId) + "\">"; }

} // namespace

SlotColours DefaultSlotColours()
{
    SlotColours colours;
    for (const SlotInfo& info : kSlots)
        colours[static_cast<std::size_t>(info.slot - 1)] = Rgb{info.defaultRed, info.defaultGreen, info.defaultBlue};
    return colours;
}

std::optional<SlotColours> SlotColoursFromTexts(const std::array<std::string, kSlotCount>& texts)
{
    SlotColours colours;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& t = texts[i];
        if (t.size() != 7 || t[0] != '#')
            return std::nullopt;
        for (std::size_t k = 1; k < 7; ++k) {
            const char c = t[k];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
                return std::nullopt;
        }
        const auto rgb = ColorTextToRgb(t);
        if (!rgb)
            return std::nullopt;
        colours[i] = *rgb;
    }
    return colours;
}

GlyphBox ModernArrowBox(ArrowDirection direction)
{
    for (const Glyph& g : kGlyphs)
        if (g.direction == direction)
            return g.box;
    return {};
}

ColorSlot ModernPartSlot(ModernPart part)
{
    for (const auto& [p, slot] : kPartSlots)
        if (p == part)
            return slot;
    return 0;
}

std::vector<std::string> ModernBlockLines(const SlotColours& colours)
{
    const std::string size = std::to_string(kModernBarSize) + "px";
    const std::string face = css(colours, ModernPart::Face);
    const std::string track = css(colours, ModernPart::Track);
    std::vector<std::string> lines;
    lines.push_back(openingTag());
    lines.push_back("::-webkit-scrollbar{width:" + size + ";height:" + size + ";background-color:" + track + "}");
    // The track's own selector is named without any suffix: "-track-" followed by a word
    // would read as a classic track colour property to the page reader.
    lines.push_back("::-webkit-scrollbar-track{background-color:" + track + "}");
    lines.push_back("::-webkit-scrollbar-corner{background-color:" + css(colours, ModernPart::Corner) + "}");
    // A raised 3D frame without blended pixels: inset shadows, the first one on top, so the
    // bottom and right edges own the top-right and bottom-left corner pixels of each ring.
    lines.push_back("::-webkit-scrollbar-thumb,::-webkit-scrollbar-button:single-button{background-color:" + face +
                    ";box-shadow:inset -1px -1px " + css(colours, ModernPart::OuterBottomRight) + ",inset 1px 1px " +
                    css(colours, ModernPart::OuterTopLeft) + ",inset -2px -2px " +
                    css(colours, ModernPart::InnerBottomRight) + ",inset 2px 2px " +
                    css(colours, ModernPart::InnerTopLeft) + "}");
    lines.push_back("::-webkit-scrollbar-button:single-button{width:" + size + ";height:" + size +
                    ";background-repeat:no-repeat}");
    const std::string arrow = css(colours, ModernPart::Arrow);
    for (const Glyph& g : kGlyphs)
        lines.push_back(glyphRule(g, arrow));
    // Firefox knows only the thumb and track colours. Chromium drops every ::-webkit-scrollbar
    // rule once scrollbar-color is set, so it must not see this; Firefox claims to support
    // the bare ::-webkit-scrollbar selector but not the -thumb one.
    lines.push_back("@supports not selector(::-webkit-scrollbar-thumb){:root{scrollbar-color:" + face + " " + track +
                    "}}");
    lines.emplace_back("</style>");
    return lines;
}

std::string ModernBlockPageText(const SlotColours& colours)
{
    std::string text;
    for (const std::string& line : ModernBlockLines(colours)) {
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

std::vector<ModernBlockSpan> FindModernBlocks(std::string_view page)
{
    constexpr std::string_view kClosing = "</style>";
    const std::string opening = openingTag();
    std::vector<ModernBlockSpan> blocks;
    std::size_t from = 0;
    while (true) {
        const std::size_t start = findFolded(page, opening, from);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = findFolded(page, kClosing, start + opening.size());
        if (end == std::string_view::npos)
            break;
        blocks.push_back({start, end + kClosing.size() - start});
        from = end + kClosing.size();
    }
    return blocks;
}

} // namespace vantelle
