// Locating and reading a slot's colour value in a page's bytes. No HTML or CSS is parsed:
// the first "scrollbar-" + property word (ASCII letters compared without case) decides,
// and its value starts at the first "#" anywhere after it.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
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

// The one-pass search behind PageColorsIn, for a chosen set of slots and for a page that
// arrives in consecutive windows (read from a file piece by piece), with the same result as
// the whole page in one window. Between windows it keeps only the slots' progress, so the
// caller needs to keep just the few bytes before keepFrom().
class ColorScan {
public:
    explicit ColorScan(std::initializer_list<ColorSlot> slots);

    // Examines `window`, the page's bytes from offset `start` on. The first window starts at
    // 0, each later one at the keepFrom() of the call before it, and runs past the end of the
    // one before it unless `atEnd`: the page ends with this window.
    void scan(std::string_view window, std::size_t start, bool atEnd);
    // Where the next window must begin: no byte before it is looked at again.
    std::size_t keepFrom() const { return keepFrom_; }
    // Every wanted value is complete; nothing further of the page is needed.
    bool done() const { return open_ == 0; }

    // After the scan: the position of the "#" that begins a wanted slot's value, if any ...
    std::optional<std::size_t> hashAt(ColorSlot slot) const;
    // ... and the value itself as PageColorIn gives it ("#000000" when none was located).
    std::string value(ColorSlot slot) const;

private:
    enum class Stage { NotWanted, Seeking, SeekingHash, Collecting, Done };
    struct Progress {
        Stage stage = Stage::NotWanted;
        std::size_t from = 0; // Seeking: candidates before this are passed over; SeekingHash: "#" search start
        std::optional<std::size_t> hash;
        std::string value; // the bytes from the "#" on, up to seven
    };
    void candidate(std::string_view window, std::size_t start, std::size_t end, std::size_t prefixAt, bool atEnd);
    void follow(Progress& slot, std::string_view window, std::size_t start, bool atEnd);

    std::array<Progress, kSlotCount> slots_;
    int seeking_ = 0; // slots still in Stage::Seeking
    int open_ = 0;    // slots not yet Done
    std::size_t nextHyphen_ = 0;
    std::size_t keepFrom_ = 0;
};

// Opens the page (locked, for reading) and reads one slot's value; FileError "Cannot open file".
std::string ReadPageColor(const std::filesystem::path& page, ColorSlot slot);

// Reads the page once and returns the seven values in slot order.
std::array<std::string, kSlotCount> ReadColorsFromPage(const std::filesystem::path& page);

} // namespace vantelle
