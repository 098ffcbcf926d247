#include "page_oracle.h"

namespace oracle {

namespace {

char Fold(char b)
{
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 'a' + 'A');
    return b;
}

// The bytes from `at`, folded, equal `upper`; false when they would run past the end.
bool FoldedMatch(const std::string& page, std::size_t at, const std::string& upper)
{
    if (at > page.size() || page.size() - at < upper.size())
        return false;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (Fold(page[at + i]) != upper[i])
            return false;
    }
    return true;
}

bool IsHex(char b) { return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F'); }

} // namespace

std::string WordOf(int slot)
{
    switch (slot) {
    case 1:
        return "FACE-";
    case 2:
        return "ARROW-";
    case 3:
        return "HIGHLIGHT-";
    case 4:
        return "3DLIGHT-";
    case 5:
        return "SHADOW-";
    case 6:
        return "DARKSHADOW";
    case 7:
        return "TRACK-";
    default:
        return "";
    }
}

std::array<int, kSlots> ReplaceOrder() { return {1, 3, 4, 6, 5, 2, 7}; }

std::optional<std::size_t> Locate(const std::string& page, int slot)
{
    const std::string prefix = "SCROLLBAR-";
    const std::string word = WordOf(slot);
    if (word.empty())
        return std::nullopt;
    std::size_t position = 0;
    while (true) {
        // 1. The end of the file: nothing located.
        if (position >= page.size())
            return std::nullopt;
        // 2. Take one byte and move on; only "S" or "s" can start a candidate.
        const char b = page[position];
        position = position + 1;
        if (b != 'S' && b != 's')
            continue;
        // 3. The candidate c: ten bytes from c, folded, against the prefix.
        const std::size_t c = position - 1;
        if (!FoldedMatch(page, c, prefix)) {
            position = c + 1;
            continue;
        }
        // 4. The word directly behind the prefix; the scan moves behind it either way.
        const bool wordMatched = FoldedMatch(page, c + 10, word);
        position = c + 10 + word.size();
        if (position > page.size())
            position = page.size();
        if (!wordMatched)
            continue;
        // 5. The first "#" from here on, wherever it is.
        for (std::size_t p = position; p < page.size(); ++p) {
            if (page[p] == '#')
                return p;
        }
        return std::nullopt;
    }
}

std::string Read(const std::string& page, int slot)
{
    const std::optional<std::size_t> hash = Locate(page, slot);
    if (!hash)
        return "#000000";
    // Seven bytes from the "#", fewer at the end of the page, none from a zero byte on.
    std::string value;
    for (std::size_t p = *hash; p < page.size() && p < *hash + 7; ++p) {
        if (page[p] == '\0')
            break;
        value.push_back(page[p]);
    }
    return value;
}

bool NeedsBlock(const std::string& page)
{
    if (Read(page, 1) != "#000000")
        return false;
    return Read(page, 2) == "#000000";
}

std::optional<std::size_t> HeadEnd(const std::string& page)
{
    for (std::size_t p = 0; p < page.size(); ++p) {
        if (FoldedMatch(page, p, "</HEAD>"))
            return p;
    }
    return std::nullopt;
}

std::string Block(const Texts& t)
{
    // Written out as the page receives it: face and highlight share a line, nothing after
    // "</Style>". t[slot - 1].
    // clang-format off
    return "<Style type=\"text/css\">\r\n"
           "<!--\r\n"
           "Body {\r\n"
           "scrollbar-face-color:" + t[0] + ";"
           "scrollbar-highlight-color:" + t[2] + ";\r\n"
           "scrollbar-3dlight-color:" + t[3] + ";\r\n"
           "scrollbar-darkshadow-color:" + t[5] + ";\r\n"
           "scrollbar-Shadow-color:" + t[4] + ";\r\n"
           "scrollbar-arrow-color:" + t[1] + ";\r\n"
           "scrollbar-track-color:" + t[6] + ";\r\n"
           "}\r\n"
           "-->\r\n"
           "</Style>";
    // clang-format on
}

std::size_t OldValueLength(const std::string& page, std::size_t hash)
{
    std::size_t length = 1;
    while (length < 7 && hash + length < page.size() && IsHex(page[hash + length]))
        length = length + 1;
    return length;
}

bool Replace(std::string& page, int slot, const std::string& text)
{
    const std::optional<std::size_t> hash = Locate(page, slot);
    if (!hash)
        return false;
    const std::size_t oldLength = OldValueLength(page, *hash);
    page = page.substr(0, *hash) + text + page.substr(*hash + oldLength);
    return true;
}

Applied Apply(const std::string& page, const Texts& texts)
{
    Applied result;
    result.page = page;
    if (NeedsBlock(page)) {
        const std::optional<std::size_t> at = HeadEnd(page);
        if (!at)
            return result;
        result.action = Action::Insert;
        result.page = page.substr(0, *at) + Block(texts) + page.substr(*at);
        return result;
    }
    result.action = Action::Replace;
    result.inPlace = true;
    for (const int slot : ReplaceOrder()) {
        const std::string& text = texts[static_cast<std::size_t>(slot - 1)];
        const std::optional<std::size_t> hash = Locate(result.page, slot);
        if (!hash)
            continue;
        if (OldValueLength(result.page, *hash) != text.size())
            result.inPlace = false;
        Replace(result.page, slot, text);
    }
    return result;
}

} // namespace oracle
