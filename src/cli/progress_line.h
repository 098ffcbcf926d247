// A one-line progress display for long page commands: how many pages have been treated and
// the folder being walked, redrawn in place on standard error and cleared at the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "pages/page_writer.h"

namespace vantelle::cli {

// Sits between the page writer and the observer that prints the page lines, and passes every
// call on to it. Draws nothing for short commands: the line appears only once enough pages
// have been treated or the command has run for a while, and it is redrawn at most once per
// redraw interval, so a fast walk is not slowed down by the terminal.
class ProgressLine : public PageObserver {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Sink = std::function<void(std::string_view)>;

    struct Settings {
        std::size_t showAfterPages = 300;
        std::chrono::milliseconds showAfterTime{1000};
        std::chrono::milliseconds redrawInterval{100};
    };

    // Draws on standard error when `enabled`; `next` (may be null) receives every call.
    ProgressLine(PageObserver* next, bool enabled);
    // The same with the output, the terminal width and the clock given (tests).
    ProgressLine(PageObserver* next, bool enabled, Sink sink, std::function<int()> columns, Clock clock,
                 Settings settings);
    ~ProgressLine() override; // clears the line if it is shown
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Whether a command should show the line: only when standard error is a terminal, and not
    // while the page lines go to that terminal too (they already show the progress, and the
    // two would tear each other apart).
    static bool WantedOnStandardError(bool printsPageLines);

    bool beforePage(const std::filesystem::path& page) override;
    void pageDone(const std::filesystem::path& page, PageAction action) override;
    void enterFolder(const std::filesystem::path& folder) override;

    // Erases the line if it is shown (before anything else is written to the terminal).
    void clear();

    std::size_t pagesTreated() const { return pages_; }

    // The text drawn for a count and a folder, fitted into `columns` terminal columns: control
    // bytes and broken UTF-8 shown as "?", a folder too long cut at its start behind "...".
    static std::string LineText(std::size_t pages, const std::string& folder, int columns);

private:
    void update();

    PageObserver* next_;
    bool enabled_;
    Sink sink_;
    std::function<int()> columns_;
    Clock clock_;
    Settings settings_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastDrawn_{};
    bool shown_ = false;
    std::size_t pages_ = 0;
    std::string folder_;
};

} // namespace vantelle::cli
