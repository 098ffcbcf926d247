// What the companion prints for each page with --dry-run or --verbose: "insert PATH",
// "replace PATH" or "unchanged PATH", one line as each page is done.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "pages/page_writer.h"

namespace vantelle::cli {

class PageReport : public PageObserver {
public:
    explicit PageReport(bool printPages) : printPages_(printPages) {}

    void pageDone(const std::filesystem::path& page, PageAction action) override
    {
        if (!printPages_)
            return;
        const std::string line = std::string(PageActionName(action)) + " " + page.native() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }

private:
    bool printPages_;
};

} // namespace vantelle::cli
