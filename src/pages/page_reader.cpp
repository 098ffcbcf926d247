#include "pages/page_reader.h"

#include <cstring>

#include "pages/page_file.h"

namespace vantelle {

namespace {

constexpr std::string_view kPrefixLetters = "SCROLLBAR"; // followed by "-"
constexpr std::size_t kPrefixLength = 10;

constexpr unsigned char fold(unsigned char b) { return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b; }

bool foldedEquals(const char* bytes, std::string_view upper)
{
    for (std::size_t i = 0; i < upper.size(); ++i)
        if (fold(static_cast<unsigned char>(bytes[i])) != static_cast<unsigned char>(upper[i]))
            return false;
    return true;
}

// Yields, in increasing order, every position c at which "SCROLLBAR-" (folded) begins.
// It looks for the hyphen with memchr and checks the nine letters before it, which is
// far faster than testing every "S"; the prefix cannot overlap itself, so no match is
// missed or found twice.
class PrefixScanner {
public:
    explicit PrefixScanner(std::string_view page) : page_(page) {}

    std::optional<std::size_t> next()
    {
        const char* base = page_.data();
        while (hyphenFrom_ < page_.size()) {
            const void* hit = std::memchr(base + hyphenFrom_, '-', page_.size() - hyphenFrom_);
            if (hit == nullptr) {
                hyphenFrom_ = page_.size();
                break;
            }
            const auto h = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            hyphenFrom_ = h + 1;
            if (h >= kPrefixLength - 1 && foldedEquals(base + h - 9, kPrefixLetters))
                return h - 9;
        }
        return std::nullopt;
    }

    // Candidates before `position` are of no interest to any caller any more.
    void skipTo(std::size_t position)
    {
        if (position + 9 > hyphenFrom_)
            hyphenFrom_ = position + 9;
    }

private:
    std::string_view page_;
    std::size_t hyphenFrom_ = 0;
};

bool wordMatches(std::string_view page, std::size_t wordStart, std::string_view word)
{
    return wordStart + word.size() <= page.size() && foldedEquals(page.data() + wordStart, word);
}

std::optional<std::size_t> findHash(std::string_view page, std::size_t from)
{
    if (from >= page.size())
        return std::nullopt;
    const void* hit = std::memchr(page.data() + from, '#', page.size() - from);
    if (hit == nullptr)
        return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(hit) - page.data());
}

} // namespace

std::optional<std::size_t> FindPageColor(std::string_view page, ColorSlot slot)
{
    if (!isSlot(slot))
        return std::nullopt;
    const std::string_view word = slotInfo(slot).propertyWord;
    PrefixScanner scanner(page);
    while (const auto c = scanner.next()) {
        const std::size_t wordStart = *c + kPrefixLength;
        // Matched or not, the scan goes on behind the compared word, never inside it.
        const std::size_t after = wordStart + word.size();
        if (wordMatches(page, wordStart, word))
            return findHash(page, after);
        scanner.skipTo(after);
    }
    return std::nullopt;
}

std::string_view PageColorAt(std::string_view page, std::size_t hash)
{
    std::string_view value = page.substr(hash, 7);
    const std::size_t zero = value.find('\0');
    return zero == std::string_view::npos ? value : value.substr(0, zero);
}

std::string PageColorIn(std::string_view page, ColorSlot slot)
{
    const auto hash = FindPageColor(page, slot);
    return hash ? std::string(PageColorAt(page, *hash)) : std::string(kNoColor);
}

std::array<std::string, kSlotCount> PageColorsIn(std::string_view page)
{
    // Each slot keeps the position its own scan would have reached; one pass over the
    // prefix occurrences serves all seven.
    std::array<std::size_t, kSlotCount> scanFrom{};
    std::array<std::optional<std::size_t>, kSlotCount> valueFrom{};
    int open = kSlotCount;
    PrefixScanner scanner(page);
    while (open > 0) {
        const auto c = scanner.next();
        if (!c)
            break;
        const std::size_t wordStart = *c + kPrefixLength;
        for (std::size_t i = 0; i < kSlotCount; ++i) {
            if (valueFrom[i] || *c < scanFrom[i])
                continue;
            const std::string_view word = kSlots[i].propertyWord;
            if (wordMatches(page, wordStart, word)) {
                valueFrom[i] = wordStart + word.size();
                --open;
            } else {
                scanFrom[i] = wordStart + word.size();
            }
        }
    }
    std::array<std::string, kSlotCount> values;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const auto hash = valueFrom[i] ? findHash(page, *valueFrom[i]) : std::nullopt;
        values[i] = hash ? std::string(PageColorAt(page, *hash)) : std::string(kNoColor);
    }
    return values;
}

std::string ReadPageColor(const std::filesystem::path& page, ColorSlot slot)
{
    PageFile file(page, PageFile::Mode::Read);
    return PageColorIn(file.content(), slot);
}

std::array<std::string, kSlotCount> ReadColorsFromPage(const std::filesystem::path& page)
{
    PageFile file(page, PageFile::Mode::Read);
    return PageColorsIn(file.content());
}

} // namespace vantelle
