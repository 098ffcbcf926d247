// The scroll bar colours for today's browsers: a <style> element that draws the seven
// colours through the ::-webkit-scrollbar pseudo-elements (Chromium-based browsers and
// Safari) and, where those are not understood, through the standard scrollbar-color
// (Firefox: thumb and track only).
//
// The classic block is what older browsers read and what the page reader finds; this block
// sits beside it and is written so that the reader never takes any of its text for a classic
// property: it never contains "scrollbar-" followed by one of the seven property words.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slots/colour_text.h"
#include "slots/slot_table.h"

namespace vantelle {

// The seven colours as components, indexed by slot - 1. Only the low eight bits of each
// component count (as in the preview), so every colour is written as valid CSS.
using SlotColours = std::array<Rgb, kSlotCount>;

// The default colours, in slot order.
SlotColours DefaultSlotColours();

// The colours of colour texts ("#RRGGBB", either case), in slot order; nothing when any
// text is not such a colour text.
std::optional<SlotColours> SlotColoursFromTexts(const std::array<std::string, kSlotCount>& texts);

// The id that marks the block, so that a page's earlier block can be found and replaced.
inline constexpr std::string_view kModernBlockId = "vantelle-scrollbar";

// Geometry of the bars the block draws, in CSS pixels: the bar's thickness, the buttons'
// size and where each arrow glyph lies on its button (left, top, width, height).
inline constexpr int kModernBarSize = 17;
struct GlyphBox {
    int left, top, width, height;
};
enum class ArrowDirection { Up, Down, Left, Right };
GlyphBox ModernArrowBox(ArrowDirection direction);

// Which slot's colour paints each part of a bar: the preview's design, taken to every bar.
enum class ModernPart {
    Track,            // the bar's trough
    Corner,           // the square where the two bars meet
    Face,             // thumb and button faces
    OuterTopLeft,     // outer edge ring, top and left
    InnerTopLeft,     // inner edge ring, top and left
    InnerBottomRight, // inner edge ring, bottom and right (corner squares included)
    OuterBottomRight, // outer edge ring, bottom and right (corner squares included)
    Arrow,            // the arrow glyphs
};
ColorSlot ModernPartSlot(ModernPart part);

// The block as lines without line ends: the code window shows them.
std::vector<std::string> ModernBlockLines(const SlotColours& colours);

// The block as it goes into a page: the lines joined by CR LF, nothing after "</style>".
std::string ModernBlockPageText(const SlotColours& colours);

// A modern block found in a page: from its "<style" to the end of its "</style>".
struct ModernBlockSpan {
    std::size_t position;
    std::size_t length;
};
// Every complete block in the page, in page order. An opening tag without its "</style>"
// is not a block.
std::vector<ModernBlockSpan> FindModernBlocks(std::string_view page);

} // namespace vantelle
