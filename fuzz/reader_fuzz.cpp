// The page reader on arbitrary bytes: every slot's located position and value (whole page, and
// streamed in windows of several widths), the decision and the "</HEAD>" search, checked
// against the test oracle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "page_oracle.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "window_scan.h"

// The whole input is taken as one page. Every engine entry point is held to the oracle, and any
// mismatch aborts through fuzzcheck::Fail, so a return of 0 means every check held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string page(reinterpret_cast<const char*>(data), size);

    // Computed once before the loop, so the all-slots result can be compared slot by slot with
    // both the oracle and the single-slot read.
    const auto all = vantelle::PageColorsIn(page);
    for (int slot = 1; slot <= oracle::kSlots; ++slot) {
        // Positions are compared as optionals: one side empty and the other set counts as a
        // mismatch, just as two different offsets do.
        const auto engineAt = vantelle::FindPageColor(page, slot);
        const auto oracleAt = oracle::Locate(page, slot);
        if (engineAt != oracleAt)
            fuzzcheck::Fail("FindPageColor", fuzzcheck::PositionText(engineAt), fuzzcheck::PositionText(oracleAt));
        const std::string expected = oracle::Read(page, slot);
        const std::string one = vantelle::PageColorIn(page, slot);
        if (one != expected)
            fuzzcheck::Fail("PageColorIn", one, expected);
        // Slots run from 1, arrays from 0: slot 1 is index 0.
        if (all[static_cast<std::size_t>(slot - 1)] != expected)
            fuzzcheck::Fail("PageColorsIn", all[static_cast<std::size_t>(slot - 1)], expected);
        // A value is never longer than seven bytes and never holds a zero byte.
        fuzzcheck::Expect(one.size() <= 7 && one.find('\0') == std::string::npos, "value shape");
    }
    // Width 1 forces every match to be assembled across window boundaries. The larger widths put
    // the cuts at other offsets.
    for (const std::size_t width : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{11}, std::size_t{64}}) {
        const fuzzcheck::WindowedResult windowed = fuzzcheck::ScanInWindows(page, width);
        for (int slot = 1; slot <= oracle::kSlots; ++slot) {
            const auto i = static_cast<std::size_t>(slot - 1);
            // Streaming must not change which "#" a slot locates: the windowed position has to
            // equal the whole-page oracle's.
            if (windowed.hashes[i] != oracle::Locate(page, slot))
                fuzzcheck::Fail("ColorScan position", fuzzcheck::PositionText(windowed.hashes[i]),
                                fuzzcheck::PositionText(oracle::Locate(page, slot)));
            if (windowed.values[i] != oracle::Read(page, slot))
                fuzzcheck::Fail("ColorScan value", windowed.values[i], oracle::Read(page, slot));
        }
    }
    if (vantelle::PageNeedsBlock(page) != oracle::NeedsBlock(page))
        fuzzcheck::Fail("PageNeedsBlock", vantelle::PageNeedsBlock(page) ? "yes" : "no",
                        oracle::NeedsBlock(page) ? "yes" : "no");
    // For a page without the marker, both sides must come back empty.
    const auto engineHead = vantelle::FindHeadEnd(page);
    const auto oracleHead = oracle::HeadEnd(page);
    if (engineHead != oracleHead)
        fuzzcheck::Fail("FindHeadEnd", fuzzcheck::PositionText(engineHead), fuzzcheck::PositionText(oracleHead));
    return 0;
}
