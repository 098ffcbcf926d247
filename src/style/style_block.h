// The scroll bar style block in its two renderings, built afresh from the seven slot texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "slots/slot_table.h"

namespace vantelle {

// The seven slots' texts as ANSI bytes, indexed by slot - 1, taken verbatim.
using SlotTexts = std::array<std::string, kSlotCount>;

// The default colour texts (#C0C0C0, #000000, ...), in slot order.
SlotTexts DefaultSlotTexts();

// The 13 lines the code window shows, without line ends.
std::vector<std::string> StyleBlockLines(const SlotTexts& texts);

// The bytes written into a page: the face and highlight declarations share a line,
// and nothing follows "</Style>".
std::string StyleBlockPageText(const SlotTexts& texts);

} // namespace vantelle
