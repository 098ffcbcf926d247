// The progress line on its own: when it appears, how often it is redrawn, what it says and
// that it erases itself, with a hand-driven clock and the output collected in a string.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cli/progress_line.h"

using vantelle::PageAction;
using vantelle::PageObserver;
using vantelle::cli::ProgressLine;
using namespace std::chrono_literals;

namespace {

// The erasure: a carriage return and the escape that clears to the end of the line, with no text
// between them.
const std::string kErase = "\r\033[K";

// Every byte the line writes goes into `output`, and its width and clock come from `columns` and
// `now`, so a test moves time by advancing `now` by hand.
struct Harness {
    std::string output;
    std::chrono::steady_clock::time_point now{};
    int columns = 200;

    // The callbacks capture `this`, so the harness must outlive every line it makes; each test
    // declares the harness first.
    ProgressLine make(bool enabled, PageObserver* next = nullptr)
    {
        return ProgressLine(
            next, enabled, [this](std::string_view bytes) { output += bytes; }, [this] { return columns; },
            [this] { return now; }, ProgressLine::Settings{});
    }
};

// The texts drawn so far, in order (each "\r" TEXT "\033[K"; the bare erase draws nothing).
std::vector<std::string> drawn(const std::string& output)
{
    std::vector<std::string> texts;
    std::size_t at = 0;
    while ((at = output.find('\r', at)) != std::string::npos) {
        const std::size_t end = output.find("\033[K", at);
        // A carriage return with no erase after it ends the scan, so a half-written draw at the
        // end is not counted.
        if (end == std::string::npos)
            break;
        // Output "\r1 page, /a\033[K\r\033[K" gives one text: the erase begins at 15, one past the
        // second carriage return at 14, so it holds no text.
        if (end > at + 1)
            texts.push_back(output.substr(at + 1, end - at - 1));
        at = end;
    }
    return texts;
}

struct ShowCase {
    const char* name;
    bool enabled;
    int pages;
    int millisecondsPerPage;
    bool shown;
};

class WhenItShows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(WhenItShows, AfterThreeHundredPagesOrOneSecond)
{
    const ShowCase& c = GetParam();
    Harness h;
    {
        // The inner scope destroys the line before the checks below, so anything it writes when it
        // goes away is already in `output`.
        ProgressLine line = h.make(c.enabled);
        for (int i = 0; i < c.pages; ++i) {
            // The clock moves before each page, so page i is done at i times the step.
            h.now += std::chrono::milliseconds(c.millisecondsPerPage);
            line.pageDone("/site/p.htm", PageAction::Insert);
        }
        EXPECT_EQ(!drawn(h.output).empty(), c.shown) << h.output;
    }
    // Gone at the end, and only erased if it was ever drawn.
    if (c.shown)
        EXPECT_EQ(h.output.substr(h.output.size() - kErase.size()), kErase);
    else
        EXPECT_EQ(h.output, "");
}

// These cases pin the thresholds: 299 instant pages stay hidden and 300 show; 4 pages at 250 ms
// reach 1000 ms and show, while 3 at 333 ms stop at 999 ms. A disabled line writes nothing at all.
INSTANTIATE_TEST_SUITE_P(Cases, WhenItShows,
                         ::testing::Values(ShowCase{"few_quick_pages", true, 299, 0, false},
                                           ShowCase{"three_hundred_pages", true, 300, 0, true},
                                           ShowCase{"few_slow_pages", true, 4, 250, true},
                                           ShowCase{"few_pages_just_under_a_second", true, 3, 333, false},
                                           ShowCase{"not_a_terminal", false, 5000, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressLineRedraw, AtMostOncePerTenthOfASecond)
{
    Harness h;
    ProgressLine line = h.make(true);
    for (int i = 1; i <= 2000; ++i) {
        h.now += 1ms; // page i is done at i ms
        line.pageDone("/site/p.htm", PageAction::Replace);
    }
    // First drawn at page 300 (300 ms), then at 400, 500, ... 2000 ms.
    const auto texts = drawn(h.output);
    // Drawn at 300 ms, then every 100 ms up to 2000 ms: (2000 - 300) / 100 + 1 = 18 texts.
    ASSERT_EQ(texts.size(), 18u);
    EXPECT_EQ(texts.front(), "300 pages, /site");
    EXPECT_EQ(texts[1], "400 pages, /site");
    EXPECT_EQ(texts.back(), "2000 pages, /site");
    // The count covers every page, not only the pages that were drawn.
    EXPECT_EQ(line.pagesTreated(), 2000u);
}

TEST(ProgressLineRedraw, ShowsTheFolderBeingWalked)
{
    Harness h;
    ProgressLine line = h.make(true);
    line.enterFolder("/site");
    // Entering "/site" at time zero draws nothing; the next event after two seconds draws the
    // folder just entered, with no pages yet.
    h.now += 2s; // a slow start: the next event shows the line
    line.enterFolder("/site/archive/2004");
    ASSERT_EQ(drawn(h.output), std::vector<std::string>{"0 pages, /site/archive/2004"});
    // 150 ms is past the tenth of a second since the last draw, so this page draws again, with the
    // singular "page".
    h.now += 150ms;
    line.pageDone("/site/archive/2004/jan.htm", PageAction::Insert);
    EXPECT_EQ(drawn(h.output).back(), "1 page, /site/archive/2004");
}

TEST(ProgressLineRedraw, ClearErasesOnceAndDrawsAgainLater)
{
    Harness h;
    ProgressLine line = h.make(true);
    h.now += 2s;
    line.pageDone("/a/p.htm", PageAction::Insert);
    line.clear();
    line.clear();
    // The second clear adds nothing: one text and one erasure.
    EXPECT_EQ(h.output, "\r1 page, /a\033[K" + kErase);
    h.now += 1s;
    line.pageDone("/a/q.htm", PageAction::Insert);
    EXPECT_EQ(drawn(h.output).back(), "2 pages, /a");
}

// Every call reaches the observer behind the line, and its answer to beforePage counts.
class Recorder : public PageObserver {
public:
    std::vector<std::string> calls;
    // Decides what `beforePage` answers, so a test can see the line pass a refusal back.
    bool allow = true;
    bool beforePage(const std::filesystem::path& p) override
    {
        calls.push_back("before " + p.native());
        return allow;
    }
    void pageDone(const std::filesystem::path& p, PageAction a) override
    {
        calls.push_back(std::string(vantelle::PageActionName(a)) + " " + p.native());
    }
    void enterFolder(const std::filesystem::path& p) override { calls.push_back("enter " + p.native()); }
};

TEST(ProgressLineForwarding, PassesEveryCallOn)
{
    Harness h;
    Recorder next;
    ProgressLine line = h.make(true, &next);
    line.enterFolder("/s");
    EXPECT_TRUE(line.beforePage("/s/a.htm"));
    line.pageDone("/s/a.htm", PageAction::Unchanged);
    // The line's own answer must follow the observer's, true before this and false after.
    next.allow = false;
    EXPECT_FALSE(line.beforePage("/s/b.htm"));
    EXPECT_EQ(next.calls,
              (std::vector<std::string>{"enter /s", "before /s/a.htm", "unchanged /s/a.htm", "before /s/b.htm"}));
}

struct TextCase {
    const char* name;
    std::size_t pages;
    std::string folder;
    int columns;
    std::string expected;
};

class LineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LineText, FitsTheTerminalAndShowsNoControlBytes)
{
    const TextCase& c = GetParam();
    // The text uses at most one column less than the terminal has: "7 pages, /abcde" is 15
    // characters at 16 columns. A longer folder keeps its end behind "...". Control bytes and
    // broken or overlong UTF-8 each become "?".
    EXPECT_EQ(ProgressLine::LineText(c.pages, c.folder, c.columns), c.expected);
}

// The wide-character cases need each multi-byte character to take two columns. After "7 pages, /"
// (10 columns), two of them make 14 and fit in 15 columns, but three would make 16, so "..."
// replaces the start. With 6 columns even the count is cut: "123 p".
INSTANTIATE_TEST_SUITE_P(
    Cases, LineText,
    ::testing::Values(TextCase{"one_page", 1, "/a", 80, "1 page, /a"},
                      TextCase{"fits", 12, "/srv/www", 80, "12 pages, /srv/www"},
                      TextCase{"fills_all_but_the_last_column", 7, "/abcde", 16, "7 pages, /abcde"},
                      TextCase{"cut_at_the_start", 7, "/abcdefghij", 16, "7 pages, ...hij"},
                      TextCase{"control_bytes", 7, "/a\nb\033[2J\x7f", 80, "7 pages, /a?b?[2J?"},
                      TextCase{"broken_utf8", 7, "/\xff\xc3", 80, "7 pages, /??"},
                      TextCase{"overlong_utf8", 7, "/\xc0\xaf", 80, "7 pages, /??"},
                      TextCase{"wide_characters_fit", 7, "/\xe6\x96\x87\xe4\xbb\xb6", 15,
                               "7 pages, /\xe6\x96\x87\xe4\xbb\xb6"},
                      TextCase{"wide_characters_cut", 7, "/\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9", 15,
                               "7 pages, ...\xe5\xa4\xb9"},
                      TextCase{"no_room_for_the_folder", 123, "/x", 6, "123 p"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
