#include "pages/page_writer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pages/file_error.h"
#include "pages/page_file.h"
#include "pages/page_reader.h"
#include "style/modern_block.h"

namespace vantelle {

namespace fs = std::filesystem;

struct PageWriter::Pending {
    fs::path page;   // as the caller named it, for messages
    fs::path target; // the file that receives the content (a link's target)
    fs::path temp;
    dev_t device;
    ino_t inode; // of the page being replaced
};

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The file a write must replace: a symbolic link keeps its place and its target receives
// the content.
fs::path writeTarget(const fs::path& page)
{
    struct stat st {};
    if (::lstat(page.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(page.c_str(), resolved) != nullptr)
            return fs::path(resolved);
    }
    return page;
}

fs::path folderOf(const fs::path& file)
{
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

bool syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces every modern block in the page with `block`; returns what it changed, in page
// order, positions as they stand in the changed page.
std::vector<ColorEdit> replaceModernBlocks(std::string& page, std::string_view block)
{
    const auto found = FindModernBlocks(page);
    std::vector<ColorEdit> edits;
    std::ptrdiff_t shift = 0;
    for (const ModernBlockSpan& span : found) {
        const std::size_t at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.position) + shift);
        page.replace(at, span.length, block);
        edits.push_back(ColorEdit{at, span.length, block.size()});
        shift += static_cast<std::ptrdiff_t>(block.size()) - static_cast<std::ptrdiff_t>(span.length);
    }
    return edits;
}

} // namespace

std::string_view PageActionName(PageAction action)
{
    switch (action) {
    case PageAction::Insert:
        return "insert";
    case PageAction::Replace:
        return "replace";
    case PageAction::Unchanged:
        break;
    }
    return "unchanged";
}

bool PageNeedsBlock(std::string_view page)
{
    // Face and arrow are read in one pass over the page.
    ColorScan scan{kFace, kArrow};
    scan.scan(page, 0, true);
    return scan.value(kFace) == kNoColor && scan.value(kArrow) == kNoColor;
}

std::optional<std::size_t> FindHeadEnd(std::string_view page)
{
    constexpr std::string_view kMarker = "</HEAD>";
    std::size_t from = 0;
    while (from + kMarker.size() <= page.size()) {
        const void* hit = std::memchr(page.data() + from, '<', page.size() - from);
        if (hit == nullptr)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - page.data());
        if (at + kMarker.size() > page.size())
            break;
        bool match = true;
        for (std::size_t i = 1; i < kMarker.size() && match; ++i) {
            auto b = static_cast<unsigned char>(page[at + i]);
            if (b >= 'a' && b <= 'z')
                b = static_cast<unsigned char>(b - 32);
            match = b == static_cast<unsigned char>(kMarker[i]);
        }
        if (match)
            return at;
        from = at + 1;
    }
    return std::nullopt;
}

namespace {

bool isColourText(std::string_view text)
{
    return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), isHexDigit);
}

// Length of the old value at `hash`: the "#" and at most six hexadecimal digits after it.
std::size_t oldValueLength(std::string_view page, std::size_t hash)
{
    std::size_t length = 1;
    while (length < 7 && hash + length < page.size() && isHexDigit(page[hash + length]))
        ++length;
    return length;
}

// Rewrites, in the open page, the bytes that the edits changed. Edits that lie close together
// (the seven declarations of a style block) go out in one write; the few bytes between them
// are written as they already stand in the page, as read under our lock.
void writeEditsInPlace(PageFile& file, std::string_view content, std::vector<ColorEdit> edits)
{
    constexpr std::size_t kJoinGap = 4096;
    std::sort(edits.begin(), edits.end(), [](const ColorEdit& a, const ColorEdit& b) { return a.position < b.position; });
    for (std::size_t i = 0; i < edits.size();) {
        const std::size_t from = edits[i].position;
        std::size_t to = from + edits[i].newLength;
        std::size_t j = i + 1;
        for (; j < edits.size() && edits[j].position <= to + kJoinGap; ++j)
            to = std::max(to, edits[j].position + edits[j].newLength);
        file.writeAt(from, content.substr(from, to - from));
        i = j;
    }
}

} // namespace

std::vector<ColorEdit> ReplacePageColors(std::string& page, const SlotTexts& texts)
{
    std::vector<ColorEdit> edits;
    if (std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return isColourText(t); })) {
        // The usual case, in one pass: every text and every old value found is a "#" and six
        // hexadecimal digits. Each replacement then keeps the page's length and changes only
        // digits behind a "#" that stays where it was. No "SCROLLBAR-" can begin or end among
        // those digits and no property word can reach past that "#", so every slot's search
        // finds on the changed page what it finds on the page as it was read.
        ColorScan scan{kFace, kArrow, kHighLight, kD3Light, kShadow, kDarkShadow, kTrack};
        scan.scan(page, 0, true);
        bool whole = true;
        for (const SlotInfo& info : kSlots)
            if (const auto hash = scan.hashAt(info.slot))
                whole = whole && oldValueLength(page, *hash) == 7;
        if (whole) {
            for (const ColorSlot slot : kBlockOrder) {
                if (const auto hash = scan.hashAt(slot)) {
                    page.replace(*hash, 7, texts[static_cast<std::size_t>(slot - 1)]);
                    edits.push_back(ColorEdit{*hash, 7, 7});
                }
            }
            return edits;
        }
    }
    for (const ColorSlot slot : kBlockOrder)
        if (const auto edit = ReplacePageColor(page, slot, texts[static_cast<std::size_t>(slot - 1)]))
            edits.push_back(*edit);
    return edits;
}

std::optional<ColorEdit> ReplacePageColor(std::string& page, ColorSlot slot, std::string_view text)
{
    const auto hash = FindPageColor(page, slot);
    if (!hash)
        return std::nullopt;
    std::size_t oldLength = 1;
    while (oldLength < 7 && *hash + oldLength < page.size() && isHexDigit(page[*hash + oldLength]))
        ++oldLength;
    page.replace(*hash, oldLength, text);
    return ColorEdit{*hash, oldLength, text.size()};
}

PageWriter::PageWriter(SlotTexts texts, WriteOptions options)
    : texts_(std::move(texts)), options_(std::move(options)), block_(StyleBlockPageText(texts_)),
      closer_(std::make_unique<BackgroundCloser>())
{
}

PageWriter::~PageWriter()
{
    try {
        finish();
    } catch (...) {
        // A destructor cannot report; finish() already removed what it could not place.
    }
}

PageAction PageWriter::ApplyStyleToPage(const fs::path& page)
{
    try {
        return treat(page);
    } catch (...) {
        // The pages before this one are done, as if each had been written on its own;
        // if one of them cannot be placed, that earlier failure is the one reported.
        flush();
        throw;
    }
}

bool PageWriter::isPending(const fs::path& page) const
{
    if (pending_.empty())
        return false;
    struct stat st {};
    if (::stat(page.c_str(), &st) != 0)
        return false;
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.device == st.st_dev && p.inode == st.st_ino; });
}

PageWriter::Plan PageWriter::plan(std::string& content) const
{
    Plan plan;
    if (PageNeedsBlock(content)) {
        bool hadModern = false;
        if (options_.modernBlock) {
            // A page keeps one modern block: an earlier one is brought up to date where it
            // stands, since a second, later one would hide the next replacement's work.
            hadModern = !replaceModernBlocks(content, *options_.modernBlock).empty();
        }
        const auto at = FindHeadEnd(content);
        if (!at)
            return plan;
        plan.action = PageAction::Insert;
        plan.at = *at;
        plan.inserted = options_.modernBlock && !hadModern ? block_ + *options_.modernBlock : block_;
        return plan;
    }

    // Each slot sees the page as the slots before it left it.
    plan.action = PageAction::Replace;
    plan.edits = ReplacePageColors(content, texts_);
    if (options_.modernBlock) {
        const std::string& modern = *options_.modernBlock;
        const auto replaced = replaceModernBlocks(content, modern);
        plan.edits.insert(plan.edits.end(), replaced.begin(), replaced.end());
        if (replaced.empty()) {
            if (const auto at = FindHeadEnd(content)) {
                content.insert(*at, modern);
                plan.edits.push_back(ColorEdit{*at, 0, modern.size()});
            }
        }
    }
    return plan;
}

PageAction PageWriter::treat(const fs::path& page)
{
    // A page named twice (or through a link) must be read as its earlier treatment left it.
    if (isPending(page))
        flush();

    PageFile file(page, PageFile::Mode::ReadWriteIfAllowed);
    std::string& content = file.content();
    const struct stat& st = file.status();
    const auto identity = std::make_pair(st.st_dev, st.st_ino);

    if (options_.dryRun) {
        if (const auto earlier = pretended_.find(identity); earlier != pretended_.end()) {
            for (unsigned i = 0; i < earlier->second; ++i) {
                Plan replay = plan(content);
                if (replay.action == PageAction::Insert)
                    content.insert(replay.at, replay.inserted);
            }
        }
    }

    const Plan planned = plan(content);
    switch (planned.action) {
    case PageAction::Unchanged:
        return PageAction::Unchanged;
    case PageAction::Insert:
        // A page we may not write (read-only, or not ours to write) is not replaced either.
        if (!file.writable())
            ThrowCannotCreate(page);
        if (options_.dryRun) {
            if (::access(folderOf(writeTarget(page)).c_str(), W_OK | X_OK) != 0)
                ThrowCannotCreate(page);
            break;
        }
        {
            const std::string_view bytes(content);
            writeWhole(page, bytes.substr(0, planned.at), planned.inserted, bytes.substr(planned.at), st.st_mode,
                       st.st_uid, st.st_gid);
        }
        break;
    case PageAction::Replace:
        if (!file.writable())
            ThrowCannotOpen(page);
        if (options_.dryRun)
            break;
        if (std::all_of(planned.edits.begin(), planned.edits.end(), [](const ColorEdit& e) { return e.inPlace(); })) {
            // The page keeps its size, inode and links.
            writeEditsInPlace(file, content, planned.edits);
            noteWritten(st.st_dev, folderOf(page));
        } else {
            writeWhole(page, content, {}, {}, st.st_mode, st.st_uid, st.st_gid);
        }
        break;
    }
    if (options_.dryRun)
        ++pretended_[identity];
    return planned.action;
}

void PageWriter::writeWhole(const fs::path& page, std::string_view a, std::string_view b, std::string_view c,
                            mode_t mode, uid_t uid, gid_t gid)
{
    const fs::path target = writeTarget(page);
    const fs::path folder = folderOf(target);
    std::string name = (folder / ".vantelle-XXXXXX.tmp").native();
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0)
        ThrowCannotCreate(page);
    struct stat written {};
    bool ok = WriteAll(fd, a) && WriteAll(fd, b) && WriteAll(fd, c) && ::fchmod(fd, mode & 07777) == 0;
    if (ok) {
        // Keep the page's owner where we may (as root); a failure here loses nothing.
        if (::fchown(fd, uid, gid) == 0)
            ::fchmod(fd, mode & 07777); // chown clears set-id bits
        ok = ::fstat(fd, &written) == 0;
    }
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        ::unlink(name.c_str());
        ThrowCannotCreate(page);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        old = written;
    pending_.push_back(Pending{page, target, fs::path(name), old.st_dev, old.st_ino});
    pendingBytes_ += a.size() + b.size() + c.size();
    noteWritten(written.st_dev, folder);
    if (pending_.size() >= maxPendingPages || pendingBytes_ >= maxPendingBytes)
        flush();
}

void PageWriter::noteWritten(dev_t device, const fs::path& folder)
{
    const bool known = std::any_of(unsynced_.begin(), unsynced_.end(),
                                   [&](const auto& entry) { return entry.first == device; });
    if (!known)
        unsynced_.emplace_back(device, folder);
}

bool PageWriter::syncWritten()
{
    // One syncfs per file system written to: the new contents reach the disk together.
    bool ok = true;
    for (const auto& entry : unsynced_)
        ok = syncFolder(entry.second) && ok;
    unsynced_.clear();
    return ok;
}

void PageWriter::flush()
{
    if (pending_.empty())
        return;
    std::vector<Pending> batch;
    batch.swap(pending_);
    pendingBytes_ = 0;
    if (!syncWritten()) {
        // The new contents may not be on the disk: place none of them.
        for (const Pending& p : batch)
            ::unlink(p.temp.c_str());
        ThrowCannotCreate(batch.front().page);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // The old page stays open across the rename, so that its blocks are freed when the
        // closer's thread lets it go rather than inside rename(). Not being able to open it
        // only costs that wait.
        const int old = ::open(batch[i].target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (::rename(batch[i].temp.c_str(), batch[i].target.c_str()) != 0) {
            if (old >= 0)
                ::close(old);
            // The command stops at this page: it and the pages after it stay as they were.
            for (std::size_t j = i; j < batch.size(); ++j)
                ::unlink(batch[j].temp.c_str());
            ThrowCannotCreate(batch[i].page);
        }
        if (old >= 0)
            closer_->close(old);
        noteWritten(batch[i].device, folderOf(batch[i].target));
    }
}

void PageWriter::finish()
{
    flush();
    syncWritten(); // the renames and in-place writes become durable
    closer_->drain();
}

PageAction ApplyStyleToPage(const fs::path& page, const SlotTexts& texts)
{
    PageWriter writer(texts);
    const PageAction action = writer.ApplyStyleToPage(page);
    writer.finish();
    return action;
}

void ApplyStyleToFolder(const fs::path& folder, const SlotTexts& texts)
{
    PageWriter writer(texts);
    writer.ApplyStyleToFolder(folder);
    writer.finish();
}

} // namespace vantelle
