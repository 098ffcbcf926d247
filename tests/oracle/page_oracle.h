// A second, deliberately plain implementation of the page rules, for tests only.
//
// It shares no code with the engine and includes none of its headers: it walks the page byte
// by byte, exactly in the steps the rules are stated in, and favours being obviously right
// over being fast. Tests and fuzz targets compare the engine with it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace oracle {

// Slot numbers as the program uses them: 1 face, 2 arrow, 3 highlight, 4 3D light,
// 5 shadow, 6 dark shadow, 7 track.
constexpr int kSlots = 7;

// The seven texts, indexed by slot number - 1.
using Texts = std::array<std::string, kSlots>;

// The word that follows "SCROLLBAR-" for a slot (upper case).
std::string WordOf(int slot);

// The order in which a page's values are overwritten (and the block declares them).
std::array<int, kSlots> ReplaceOrder();

// Position of the "#" that begins the slot's value, or nothing.
std::optional<std::size_t> Locate(const std::string& page, int slot);

// The slot's value as read from the page, "#000000" when none is located.
std::string Read(const std::string& page, int slot);

// True when face and arrow both read "#000000".
bool NeedsBlock(const std::string& page);

// First position of "</HEAD>" in any letter case.
std::optional<std::size_t> HeadEnd(const std::string& page);

// The style block's page bytes for the given texts.
std::string Block(const Texts& texts);

// Length of the old value at `hash`: the "#" and up to six hexadecimal digits after it.
std::size_t OldValueLength(const std::string& page, std::size_t hash);

// One slot's replacement on the page in memory; false when nothing was located.
bool Replace(std::string& page, int slot, const std::string& text);

enum class Action { Unchanged, Insert, Replace };

struct Applied {
    Action action = Action::Unchanged;
    std::string page;     // the page's bytes afterwards
    bool inPlace = false; // a replacement that kept every byte position (size, inode)
};

// What applying the texts does to a page's bytes.
Applied Apply(const std::string& page, const Texts& texts);

} // namespace oracle
