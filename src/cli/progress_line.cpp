/*
 * Draws the companion's progress as one line on standard error while forwarding every observer
 * call to the next observer. pageDone and enterFolder update the page count and the current
 * folder. update then decides whether to draw: not until enough pages or time have passed, and
 * then no more often than the redraw interval. LineText fits the count and folder into the
 * terminal width, showing anything that is not printable UTF-8 as "?". clear, called directly or
 * by the destructor, erases a shown line.
 */
#include "cli/progress_line.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantelle::cli {

namespace {

constexpr std::string_view kEraseLine = "\r\033[K";

void writeStandardError(std::string_view bytes)
{
    while (!bytes.empty()) {
        // Loops over partial writes and retries when a signal interrupts the call.
        const ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // a display that cannot be drawn is not worth failing the command for
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

int standardErrorColumns()
{
    winsize size {};
    // Falls back to 80 columns when standard error is not a terminal or reports no width.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// One character of the folder as it will be drawn, with the columns it takes.
struct Glyph {
    std::string bytes;
    int columns;
};

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Paths are bytes: anything that is not printable UTF-8 becomes "?", so that a file name can
// neither move the cursor nor send the terminal an escape sequence.
std::vector<Glyph> glyphsOf(const std::string& text)
{
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        // The lead byte gives the sequence length and its payload bits; a stray continuation byte
        // or a byte from 0xF8 up leaves length 0 and is invalid.
        if (b < 0x80) {
            length = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
        }
        // Example: "é" is C3 A9, giving length 2, c = 0x03 and then (0x03 << 6) | 0x29 = 0xE9,
        // which is at least kSmallest[2] = 0x80 and so valid; the overlong C0 80 yields 0 and is
        // rejected.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            glyphs.push_back({"?", 1});
            ++i;
            continue;
        }
        // C0 controls, DEL and C1 controls become "?", which keeps ESC and CSI out of the line.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            glyphs.push_back({"?", 1});
        else
            glyphs.push_back({text.substr(i, length), isWide(c) ? 2 : 1});
        i += length;
    }
    return glyphs;
}

} // namespace

ProgressLine::ProgressLine(PageObserver* next, bool enabled)
    : ProgressLine(next, enabled, writeStandardError, standardErrorColumns, std::chrono::steady_clock::now,
                   Settings{})
{
}

// started_ can call clock_ because clock_ is declared, and so initialised, before it.
ProgressLine::ProgressLine(PageObserver* next, bool enabled, Sink sink, std::function<int()> columns, Clock clock,
                           Settings settings)
    : next_(next), enabled_(enabled), sink_(std::move(sink)), columns_(std::move(columns)), clock_(std::move(clock)),
      settings_(settings), started_(clock_())
{
}

// Runs during unwinding too, so a file error leaves no half-drawn line.
ProgressLine::~ProgressLine() { clear(); }

bool ProgressLine::WantedOnStandardError(bool printsPageLines)
{
    if (::isatty(STDERR_FILENO) != 1)
        return false;
    return !(printsPageLines && ::isatty(STDOUT_FILENO) == 1);
}

bool ProgressLine::beforePage(const std::filesystem::path& page)
{
    return next_ == nullptr || next_->beforePage(page);
}

void ProgressLine::pageDone(const std::filesystem::path& page, PageAction action)
{
    if (next_ != nullptr)
        next_->pageDone(page, action);
    ++pages_;
    // Pages named one by one have no walk to announce their folders.
    folder_ = page.parent_path().native();
    update();
}

void ProgressLine::enterFolder(const std::filesystem::path& folder)
{
    if (next_ != nullptr)
        next_->enterFolder(folder);
    folder_ = folder.native();
    update();
}

void ProgressLine::clear()
{
    if (!shown_)
        return;
    shown_ = false;
    sink_(kEraseLine);
}

void ProgressLine::update()
{
    if (!enabled_)
        return;
    const auto now = clock_();
    // With the default settings, the first draw waits for 300 pages or one second, whichever comes
    // first; after that, updates less than 100 ms apart are skipped.
    if (!shown_) {
        if (pages_ < settings_.showAfterPages && now - started_ < settings_.showAfterTime)
            return;
    } else if (now - lastDrawn_ < settings_.redrawInterval) {
        return;
    }
    shown_ = true;
    lastDrawn_ = now;
    // The trailing erase removes what remains of a longer earlier line.
    sink_("\r" + LineText(pages_, folder_, columns_()) + "\033[K");
}

std::string ProgressLine::LineText(std::size_t pages, const std::string& folder, int columns)
{
    // The last column stays free: writing into it makes some terminals wrap, and the line
    // could then no longer be erased with a carriage return.
    const int room = columns - 1;
    const std::string head = std::to_string(pages) + (pages == 1 ? " page, " : " pages, ");
    const int headColumns = static_cast<int>(head.size());
    // Example: 5 columns leave room 4, so "1 page, " is cut to "1 pa"; with no room at all the
    // line is empty.
    if (room <= headColumns)
        return head.substr(0, room > 0 ? static_cast<std::size_t>(room) : 0);

    const std::vector<Glyph> glyphs = glyphsOf(folder);
    int total = 0;
    for (const Glyph& g : glyphs)
        total += g.columns;
    std::string line = head;
    if (total <= room - headColumns) {
        for (const Glyph& g : glyphs)
            line += g.bytes;
        return line;
    }
    // Keep the end of the path, where the walk is.
    constexpr std::string_view kCut = "...";
    // Example: 30 columns give room 29; with the head "12 pages, " (10 columns) the budget is 16,
    // and glyphs are taken from the end while they fit, stopping at the first that would overflow,
    // so a wide glyph may leave one column unused.
    const int budget = room - headColumns - static_cast<int>(kCut.size());
    std::size_t first = glyphs.size();
    int used = 0;
    while (first > 0 && used + glyphs[first - 1].columns <= budget)
        used += glyphs[--first].columns;
    if (budget > 0)
        line += kCut;
    for (std::size_t k = first; k < glyphs.size(); ++k)
        line += glyphs[k].bytes;
    return line;
}

} // namespace vantelle::cli
