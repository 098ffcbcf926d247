#include "pages/page_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

ColorScan::ColorScan(std::initializer_list<ColorSlot> slots)
{
    for (const ColorSlot slot : slots) {
        if (!isSlot(slot))
            continue;
        Progress& p = slots_[static_cast<std::size_t>(slot - 1)];
        if (p.stage == Stage::NotWanted) {
            p.stage = Stage::Seeking;
            ++seeking_;
            ++open_;
        }
    }
}

void ColorScan::scan(std::string_view window, std::size_t start, bool atEnd)
{
    const std::size_t end = start + window.size();
    // A hyphen is judged once the nine bytes before it and the longest word after it are
    // at hand; the last ten bytes of a window wait for the next one, unless the page ends.
    const std::size_t limit = atEnd ? end : (window.size() > 10 ? end - 10 : start);
    std::size_t from = std::max(nextHyphen_, start);
    while (seeking_ > 0 && from < limit) {
        const void* hit = std::memchr(window.data() + (from - start), '-', limit - from);
        if (hit == nullptr) {
            from = limit;
            break;
        }
        const std::size_t h = start + static_cast<std::size_t>(static_cast<const char*>(hit) - window.data());
        from = h + 1;
        if (h >= kPrefixLength - 1 && h - (kPrefixLength - 1) >= start &&
            foldedEquals(window.data() + (h - (kPrefixLength - 1) - start), kPrefixLetters))
            candidate(window, start, end, h - (kPrefixLength - 1), atEnd);
    }
    nextHyphen_ = from;

    for (Progress& p : slots_) {
        if (p.stage == Stage::Seeking && atEnd) {
            p.stage = Stage::Done; // the word never occurs: no value
            --seeking_;
            --open_;
        }
        follow(p, window, start, atEnd);
    }

    // The next window must hold the nine bytes before the first hyphen not yet judged.
    keepFrom_ = end;
    if (seeking_ > 0 && !atEnd)
        keepFrom_ = std::max(start, nextHyphen_ >= kPrefixLength - 1 ? nextHyphen_ - (kPrefixLength - 1) : 0);
}

void ColorScan::candidate(std::string_view window, std::size_t start, std::size_t end, std::size_t prefixAt, bool atEnd)
{
    const std::size_t wordStart = prefixAt + kPrefixLength;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        Progress& p = slots_[i];
        if (p.stage != Stage::Seeking || prefixAt < p.from)
            continue;
        const std::string_view word = kSlots[i].propertyWord;
        // Before the end of the page the whole word is in the window (see limit above);
        // a word that would reach past the end of the page does not match.
        const bool fits = !atEnd || wordStart + word.size() <= end;
        if (fits && foldedEquals(window.data() + (wordStart - start), word)) {
            p.stage = Stage::SeekingHash;
            --seeking_;
        }
        // Matched or not, the slot's scan goes on behind the compared word, never inside it.
        p.from = wordStart + word.size();
    }
}

void ColorScan::follow(Progress& p, std::string_view window, std::size_t start, bool atEnd)
{
    const std::size_t end = start + window.size();
    if (p.stage == Stage::SeekingHash) {
        if (p.from < end) {
            const void* hit = std::memchr(window.data() + (p.from - start), '#', end - p.from);
            if (hit != nullptr) {
                p.hash = start + static_cast<std::size_t>(static_cast<const char*>(hit) - window.data());
                p.stage = Stage::Collecting;
            } else {
                p.from = end;
            }
        }
        if (p.stage == Stage::SeekingHash && atEnd) {
            p.stage = Stage::Done; // no "#" after the word: no value
            --open_;
        }
    }
    if (p.stage == Stage::Collecting) {
        const std::size_t next = *p.hash + p.value.size();
        if (next < end) {
            const std::size_t take = std::min<std::size_t>(7 - p.value.size(), end - next);
            p.value.append(window.data() + (next - start), take);
        }
        if (p.value.size() == 7 || atEnd) {
            // Seven bytes from the "#" (fewer at the end of the page), none from a zero byte on.
            const std::size_t zero = p.value.find('\0');
            if (zero != std::string::npos)
                p.value.resize(zero);
            p.stage = Stage::Done;
            --open_;
        }
    }
}

std::optional<std::size_t> ColorScan::hashAt(ColorSlot slot) const
{
    return isSlot(slot) ? slots_[static_cast<std::size_t>(slot - 1)].hash : std::nullopt;
}

std::string ColorScan::value(ColorSlot slot) const
{
    if (!isSlot(slot) || !slots_[static_cast<std::size_t>(slot - 1)].hash)
        return std::string(kNoColor);
    return slots_[static_cast<std::size_t>(slot - 1)].value;
}

namespace {

constexpr std::initializer_list<ColorSlot> kAllSlots{kFace, kArrow, kHighLight, kD3Light, kShadow, kDarkShadow, kTrack};

// Streams the page through `scan` in pieces, so that no more of it is in memory than one
// piece: the reader needs no copy of the whole page, and a large page costs no more memory
// than a small one.
void scanFile(const std::filesystem::path& page, ColorScan& scan)
{
    constexpr std::size_t kPiece = std::size_t{128} << 10;
    constexpr std::size_t kCarry = 64; // more than ColorScan ever asks to keep
    PageFile file(page, PageFile::Mode::ReadInPieces);
    // A small page gets a buffer of its size (plus one byte, to meet the end in the same
    // read); a page that grows meanwhile is still read to its end, in more pieces.
    const std::size_t piece = std::clamp<std::size_t>(static_cast<std::size_t>(file.status().st_size) + 1, 4096, kPiece);
    const std::unique_ptr<char[]> buffer(new char[kCarry + piece]);
    std::size_t start = 0; // page offset of buffer[0]
    std::size_t held = 0;  // bytes in the buffer
    while (!scan.done()) {
        const std::size_t n = file.readPiece(buffer.get() + held, kCarry + piece - held);
        held += n;
        scan.scan(std::string_view(buffer.get(), held), start, n == 0);
        if (n == 0)
            break;
        const std::size_t keep = scan.keepFrom() - start;
        std::memmove(buffer.get(), buffer.get() + keep, held - keep);
        held -= keep;
        start += keep;
    }
}

} // namespace

std::array<std::string, kSlotCount> PageColorsIn(std::string_view page)
{
    ColorScan scan(kAllSlots);
    scan.scan(page, 0, true);
    std::array<std::string, kSlotCount> values;
    for (const SlotInfo& info : kSlots)
        values[static_cast<std::size_t>(info.slot - 1)] = scan.value(info.slot);
    return values;
}

std::string ReadPageColor(const std::filesystem::path& page, ColorSlot slot)
{
    ColorScan scan{slot};
    scanFile(page, scan);
    return scan.value(slot);
}

std::array<std::string, kSlotCount> ReadColorsFromPage(const std::filesystem::path& page)
{
    ColorScan scan(kAllSlots);
    scanFile(page, scan);
    std::array<std::string, kSlotCount> values;
    for (const SlotInfo& info : kSlots)
        values[static_cast<std::size_t>(info.slot - 1)] = scan.value(info.slot);
    return values;
}

} // namespace vantelle
