// Locating and reading a slot's colour value in a page's bytes. No HTML or CSS is parsed:
// the first "scrollbar-" + property word (ASCII letters compared without case) decides,
// and its value starts at the first "#" anywhere after it.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "slots/slot_table.h"

namespace vantelle {

inline constexpr std::string_view kNoColor = "#000000";

// Position of the "#" that begins the slot's value, or nothing.
std::optional<std::size_t> FindPageColor(std::string_view page, ColorSlot slot);

// The value that starts at `hash`: the seven bytes from it, fewer at the end of the page,
// and only those before a zero byte.
std::string_view PageColorAt(std::string_view page, std::size_t hash);

// The slot's value as it stands in the page, or "#000000" when none is located.
std::string PageColorIn(std::string_view page, ColorSlot slot);

// All seven values in slot order, found in one pass over the page.
std::array<std::string, kSlotCount> PageColorsIn(std::string_view page);

// Opens the page (locked, for reading) and reads one slot's value; FileError "Cannot open file".
std::string ReadPageColor(const std::filesystem::path& page, ColorSlot slot);

// Reads the page once and returns the seven values in slot order.
std::array<std::string, kSlotCount> ReadColorsFromPage(const std::filesystem::path& page);

} // namespace vantelle
