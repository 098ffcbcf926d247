// Writing the style into pages: the decision between insertion and replacement, the two
// changes themselves, and the safe, batched way they reach the disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "style/style_block.h"

namespace vantelle {

class BackgroundCloser;

enum class PageAction {
    Unchanged, // needs the block but has no "</HEAD>"
    Insert,    // received the block in front of its first "</HEAD>"
    Replace,   // had colours; the values found were overwritten
};

std::string_view PageActionName(PageAction action); // "unchanged", "insert", "replace"

// Face, then (only if the face reads "#000000") arrow: a page whose two read "#000000"
// needs the block, any other page has its colours replaced.
bool PageNeedsBlock(std::string_view page);

// Position of the first "</HEAD>" in any letter case.
std::optional<std::size_t> FindHeadEnd(std::string_view page);

// One slot's replacement, done in memory. The old value is the "#" and at most six
// hexadecimal digits after it. Returns where it changed the page, if it did.
struct ColorEdit {
    std::size_t position;
    std::size_t oldLength;
    std::size_t newLength;
    bool inPlace() const { return oldLength == newLength; }
};
std::optional<ColorEdit> ReplacePageColor(std::string& page, ColorSlot slot, std::string_view text);

// The seven replacements in block order (kBlockOrder), each slot seeing the page as the slots
// before it left it, exactly as seven ReplacePageColor calls would make them; returns the
// edits that happened, in that order.
std::vector<ColorEdit> ReplacePageColors(std::string& page, const SlotTexts& texts);

// Called for each page as it is done (after any write), with what it received.
class PageObserver {
public:
    virtual ~PageObserver() = default;
    // Before a page of a folder walk is treated; false stops the walk there (cancel).
    virtual bool beforePage(const std::filesystem::path&) { return true; }
    virtual void pageDone(const std::filesystem::path&, PageAction) {}
    virtual void enterFolder(const std::filesystem::path&) {}
};

struct WriteOptions {
    bool dryRun = false; // decide and check everything a real run would, write nothing
    // The modern block (ModernBlockPageText) to write beside the classic one, if wanted.
    // Every page treated then carries exactly this block: a page that already has one (or
    // several) has each replaced whole; otherwise a page receiving the classic block gets
    // it directly after that block, and a page whose colours are replaced gets it in front
    // of its first "</HEAD>" (none: the page keeps its colours' replacement only).
    std::optional<std::string> modernBlock = std::nullopt;
};

// Applies one set of slot texts to pages. New page contents are written to temporary
// files beside the pages and renamed over them in batches after one sync of the file
// system, so that no page is ever left empty or cut short, without one fsync per page.
// A page whose treatment fails ends the command: every page before it is completed
// (renamed) before the failure is thrown. Call finish() when the command ends.
class PageWriter {
public:
    explicit PageWriter(SlotTexts texts, WriteOptions options = {});
    ~PageWriter(); // completes pending pages if finish() was not reached; never throws
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    PageAction ApplyStyleToPage(const std::filesystem::path& page);

    // Walks the tree depth first in listing order; returns false if the observer stopped it.
    bool ApplyStyleToFolder(const std::filesystem::path& folder, PageObserver* observer = nullptr);

    // Renames every pending page into place and makes it durable; throws FileError.
    void finish();

    // Flush thresholds (tests lower them to exercise several batches).
    std::size_t maxPendingPages = 4096;
    std::size_t maxPendingBytes = std::size_t{128} << 20;

private:
    struct Pending;
    // What a treatment does to a page's bytes. For Replace the new content is left in the
    // content itself; for Insert it is the content with `inserted` placed in front of `at`
    // (kept apart so the page is written in three pieces, never copied whole).
    struct Plan {
        PageAction action = PageAction::Unchanged;
        std::size_t at = 0;
        std::string inserted;
        std::vector<ColorEdit> edits;
    };
    Plan plan(std::string& content) const;
    PageAction treat(const std::filesystem::path& page);
    void writeWhole(const std::filesystem::path& page, std::string_view a, std::string_view b,
                    std::string_view c, mode_t mode, uid_t uid, gid_t gid);
    void flush();
    void noteWritten(dev_t device, const std::filesystem::path& folder);
    bool syncWritten();
    bool isPending(const std::filesystem::path& page) const;
    void walk(const std::filesystem::path& folder, PageObserver* observer, bool& stopped);

    SlotTexts texts_;
    WriteOptions options_;
    std::string block_;
    std::vector<Pending> pending_;
    std::size_t pendingBytes_ = 0;
    // One folder on each file system written to since the last sync.
    std::vector<std::pair<dev_t, std::filesystem::path>> unsynced_;
    std::unique_ptr<BackgroundCloser> closer_; // frees replaced pages off the command's path
    // Dry run: how often each page (device, inode) has been changed in pretence, so that a
    // page reached again (named twice, or through a link) is judged as a real run would
    // find it, by replaying those changes on its unchanged bytes.
    std::map<std::pair<dev_t, ino_t>, unsigned> pretended_;
};

// One-shot forms: a writer for the one call, finished before returning.
PageAction ApplyStyleToPage(const std::filesystem::path& page, const SlotTexts& texts);
void ApplyStyleToFolder(const std::filesystem::path& folder, const SlotTexts& texts);

} // namespace vantelle
