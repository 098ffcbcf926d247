// The seven colour slots: their numbers, names, property words and defaults.
// Every part of the program that deals with a slot takes its facts from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vantelle {

// A slot number, 1 to 7; 0 means "no slot" where a caller needs it.
using ColorSlot = int;

inline constexpr ColorSlot kFace = 1;
inline constexpr ColorSlot kArrow = 2;
inline constexpr ColorSlot kHighLight = 3;
inline constexpr ColorSlot kD3Light = 4;
inline constexpr ColorSlot kShadow = 5;
inline constexpr ColorSlot kDarkShadow = 6;
inline constexpr ColorSlot kTrack = 7;
inline constexpr int kSlotCount = 7;

struct SlotInfo {
    ColorSlot slot;
    std::string_view editName;     // object name of the colour edit, also its design text
    std::string_view cliName;      // option and output name of the command-line companion
    std::string_view propertyWord; // upper-case word that follows "SCROLLBAR-" in a page
    int defaultRed, defaultGreen, defaultBlue;
};

// Indexed by slot - 1.
inline constexpr std::array<SlotInfo, kSlotCount> kSlots{{
    {kFace, "Face", "face", "FACE-", 192, 192, 192},
    {kArrow, "Arrow", "arrow", "ARROW-", 0, 0, 0},
    {kHighLight, "HighLight", "highlight", "HIGHLIGHT-", 255, 255, 255},
    {kD3Light, "D3Light", "3dlight", "3DLIGHT-", 192, 192, 192},
    {kShadow, "Shadow", "shadow", "SHADOW-", 128, 128, 128},
    {kDarkShadow, "DarkShadow", "darkshadow", "DARKSHADOW", 0, 0, 0},
    {kTrack, "Track", "track", "TRACK-", 224, 224, 224},
}};

constexpr const SlotInfo& slotInfo(ColorSlot slot) { return kSlots[static_cast<std::size_t>(slot - 1)]; }
constexpr bool isSlot(ColorSlot slot) { return slot >= 1 && slot <= kSlotCount; }

// The order in which the style block declares the slots and the page writer replaces them.
inline constexpr std::array<ColorSlot, kSlotCount> kBlockOrder{kFace, kHighLight, kD3Light, kDarkShadow,
                                                               kShadow, kArrow, kTrack};

} // namespace vantelle
