// Feeds a page to vantelle::ColorScan in windows of a given width, the way a page read from a
// file in pieces arrives, so the result can be held to the whole-page answer.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pages/page_reader.h"

namespace fuzzcheck {

struct WindowedResult {
    std::array<std::string, vantelle::kSlotCount> values;
    std::array<std::optional<std::size_t>, vantelle::kSlotCount> hashes;
};

inline WindowedResult ScanInWindows(std::string_view page, std::size_t width)
{
    vantelle::ColorScan scan({vantelle::kFace, vantelle::kArrow, vantelle::kHighLight, vantelle::kD3Light,
                              vantelle::kShadow, vantelle::kDarkShadow, vantelle::kTrack});
    std::size_t start = 0;
    std::size_t end = 0;
    while (true) {
        // Each window begins where the scan asks and runs past the end of the one before.
        end = std::min(page.size(), std::max(end, start) + width);
        const bool atEnd = end == page.size();
        scan.scan(page.substr(start, end - start), start, atEnd);
        if (atEnd || scan.done())
            break;
        start = scan.keepFrom();
    }
    WindowedResult result;
    for (vantelle::ColorSlot slot = 1; slot <= vantelle::kSlotCount; ++slot) {
        result.values[static_cast<std::size_t>(slot - 1)] = scan.value(slot);
        result.hashes[static_cast<std::size_t>(slot - 1)] = scan.hashAt(slot);
    }
    return result;
}

} // namespace fuzzcheck
