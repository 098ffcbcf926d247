// Write, then read: the engine's insertion or replacement applied to an arbitrary page in
// memory, compared byte for byte with the test oracle, and the seven values read back.
//
// Input: byte 0 chooses the texts. Bit 0 clear: seven colour texts "#RRGGBB" made from the
// next 21 bytes (bit 1 picks lower-case digits). Bit 0 set: seven free texts, each a length
// byte (0 to 9) and that many bytes. The rest of the input is the page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "page_oracle.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "style/style_block.h"

namespace {

struct Input {
    vantelle::SlotTexts texts;
    bool colourTexts = true;
    std::string page;
};

Input Parse(const std::uint8_t* data, std::size_t size)
{
    Input in;
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const std::uint8_t flags = next();
    in.colourTexts = (flags & 1) == 0;
    const char* digits = (flags & 2) != 0 ? "0123456789abcdef" : "0123456789ABCDEF";
    for (std::string& text : in.texts) {
        if (in.colourTexts) {
            text = "#";
            for (int i = 0; i < 3; ++i) {
                const std::uint8_t b = next();
                text += digits[b >> 4];
                text += digits[b & 15];
            }
        } else {
            const std::size_t length = next() % 10;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>(next());
        }
    }
    if (at < size)
        in.page.assign(reinterpret_cast<const char*>(data) + at, size - at);
    return in;
}

oracle::Texts ToOracle(const vantelle::SlotTexts& texts)
{
    oracle::Texts out;
    std::copy(texts.begin(), texts.end(), out.begin());
    return out;
}

bool HasFoldedPrefix(const std::string& bytes)
{
    std::string folded = bytes;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return folded.find("SCROLLBAR-") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input in = Parse(data, size);
    const std::string& before = in.page;
    const oracle::Applied expected = oracle::Apply(before, ToOracle(in.texts));

    // The engine, step by step as the page writer takes them.
    std::string after = before;
    vantelle::PageAction action = vantelle::PageAction::Unchanged;
    bool inPlace = true;
    std::optional<std::size_t> insertedAt;
    if (vantelle::PageNeedsBlock(before)) {
        insertedAt = vantelle::FindHeadEnd(before);
        if (insertedAt) {
            action = vantelle::PageAction::Insert;
            after = before.substr(0, *insertedAt) + vantelle::StyleBlockPageText(in.texts) + before.substr(*insertedAt);
        }
    } else {
        action = vantelle::PageAction::Replace;
        for (const vantelle::ColorSlot slot : vantelle::kBlockOrder) {
            const auto edit = vantelle::ReplacePageColor(after, slot, in.texts[static_cast<std::size_t>(slot - 1)]);
            if (edit && !edit->inPlace())
                inPlace = false;
        }
    }

    if (action == vantelle::PageAction::Replace) {
        // The one-pass form must make exactly the seven single replacements' page.
        std::string onePass = before;
        const auto edits = vantelle::ReplacePageColors(onePass, in.texts);
        if (onePass != expected.page)
            fuzzcheck::Fail("ReplacePageColors", onePass, expected.page);
        const bool onePassInPlace =
            std::all_of(edits.begin(), edits.end(), [](const vantelle::ColorEdit& e) { return e.inPlace(); });
        if (onePassInPlace != expected.inPlace)
            fuzzcheck::Fail("ReplacePageColors in place", onePassInPlace ? "yes" : "no",
                            expected.inPlace ? "yes" : "no");
    }

    const auto expectedAction = expected.action == oracle::Action::Insert    ? vantelle::PageAction::Insert
                                : expected.action == oracle::Action::Replace ? vantelle::PageAction::Replace
                                                                             : vantelle::PageAction::Unchanged;
    if (action != expectedAction)
        fuzzcheck::Fail("action", std::string(vantelle::PageActionName(action)),
                        std::string(vantelle::PageActionName(expectedAction)));
    if (after != expected.page)
        fuzzcheck::Fail("page after apply", after, expected.page);
    if (action == vantelle::PageAction::Replace && inPlace != expected.inPlace)
        fuzzcheck::Fail("in place", inPlace ? "yes" : "no", expected.inPlace ? "yes" : "no");
    if (action == vantelle::PageAction::Replace && inPlace)
        fuzzcheck::Expect(after.size() == before.size(), "an in-place replacement keeps the size");

    // Read back. The engine must read the new page as the oracle does.
    const auto values = vantelle::PageColorsIn(after);
    for (int slot = 1; slot <= oracle::kSlots; ++slot)
        if (values[static_cast<std::size_t>(slot - 1)] != oracle::Read(after, slot))
            fuzzcheck::Fail("read back", values[static_cast<std::size_t>(slot - 1)], oracle::Read(after, slot));

    if (!in.colourTexts)
        return 0;
    if (action == vantelle::PageAction::Insert && !HasFoldedPrefix(before.substr(0, *insertedAt))) {
        // Nothing in front of the block can take a slot's scan away from it: all seven read
        // back as written. (A property name in front of "</HEAD>" would be met first.)
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] != in.texts[i])
                fuzzcheck::Fail("inserted value read back", values[i], in.texts[i]);
    }
    if (action == vantelle::PageAction::Replace && inPlace) {
        // Every position stays where it was: a slot located before reads the text of the last
        // slot written at its "#" (its own, unless two slots share one "#"); the others stay
        // unlocated.
        for (int slot = 1; slot <= oracle::kSlots; ++slot) {
            const auto at = oracle::Locate(before, slot);
            std::string want = "#000000";
            if (at) {
                for (const int other : oracle::ReplaceOrder())
                    if (oracle::Locate(before, other) == at)
                        want = in.texts[static_cast<std::size_t>(other - 1)];
            }
            if (values[static_cast<std::size_t>(slot - 1)] != want)
                fuzzcheck::Fail("replaced value read back", values[static_cast<std::size_t>(slot - 1)], want);
        }
    }
    return 0;
}
