// Pages and folders that change or misbehave under the engine: a page deleted after the
// listing, a page another process holds locked, a folder that turns unreadable, read-only
// pages inside a tree, link loops, names that are not UTF-8, a 1 GiB sparse page, binary
// files named like pages, empty pages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_support.h"
#include "page_oracle.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace vantelle;
using test::readFile;
using test::TempDir;
using test::writeFile;

namespace {

// A distinct text per slot, so a value landing in the wrong declaration shows up in comparisons
// against the oracle.
const SlotTexts kTexts{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};
// Has a head and no scroll bar colours. The cases below use it where a style block must be
// inserted.
const std::string kPlain = "<html><head><title>t</title></head><body></body></html>";
// Carries two colour declarations, so treating it takes the replacement path rather than
// insertion.
const std::string kColoured = "<style>body{scrollbar-face-color:#C0C0C0;scrollbar-arrow-color:#000000}</style>";

// Copies the seven slot texts into the oracle's own type, keeping their order.
oracle::Texts ToOracle(const SlotTexts& texts)
{
    oracle::Texts out;
    std::copy(texts.begin(), texts.end(), out.begin());
    return out;
}

// What the oracle says kTexts should turn a page into. Every check of a treated page compares
// against this.
std::string Applied(const std::string& page) { return oracle::Apply(page, ToOracle(kTexts)).page; }

// Counts occurrences with each search starting one past the last hit, so overlaps count: 'aa' in
// 'aaa' gives 2.
std::size_t CountOf(const std::string& haystack, const std::string& needle)
{
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

// Records the order in which the walk meets pages, and can act just before one is treated.
class Watcher : public PageObserver {
public:
    // Pages in the order the walk handed them to beforePage.
    std::vector<fs::path> seen;
    std::function<void(const fs::path&, std::size_t)> before;
    std::function<void(const fs::path&)> entering;
    // The index passed to before is the page's zero-based position in seen, so index 1 is the
    // second page met.
    bool beforePage(const fs::path& page) override
    {
        seen.push_back(page);
        if (before)
            before(page, seen.size() - 1);
        return true;
    }
    void enterFolder(const fs::path& folder) override
    {
        if (entering)
            entering(folder);
    }
};

TEST(WalkFaults, PageDeletedAfterTheListingEndsTheWalk)
{
    TempDir dir;
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
        writeFile(dir / name, kPlain);
    Watcher watcher;
    // The second page the walk comes to vanishes just before its treatment.
    watcher.before = [](const fs::path& page, std::size_t index) {
        if (index == 1)
            fs::remove(page);
    };
    PageWriter writer(kTexts);
    try {
        writer.ApplyStyleToFolder(dir.path(), &watcher);
        FAIL() << "no error for a vanished page";
    } catch (const FileError& e) {
        // The walk must stop at the vanished page. Exactly two pages were offered, and the error
        // names the second with its native path.
        ASSERT_EQ(watcher.seen.size(), 2u);
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + watcher.seen[1].native());
    }
    // Called after the failure as well, before the check that no temporary file of the writer
    // remains.
    writer.finish();
    EXPECT_EQ(readFile(watcher.seen[0]), Applied(kPlain)) << "the page before stays done";
    EXPECT_FALSE(fs::exists(watcher.seen[1]));
    // Pages other than the first two were never treated, whatever order the walk chose.
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
        if (dir / name != watcher.seen[0] && dir / name != watcher.seen[1]) {
            EXPECT_EQ(readFile(dir / name), kPlain) << name << " comes after the failure";
        }
    EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
}

// A child process that holds a lock on a page until told to let go.
class LockHolder {
public:
    // Forks a child that opens the page, takes an exclusive flock on it, reports 'y' or 'n'
    // through ready_, then blocks reading release_. The constructor returns only after that
    // report, so locked() is settled once construction ends.
    explicit LockHolder(const fs::path& page)
    {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(page.c_str(), O_RDONLY);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
            (void)!::write(ready_[1], &ok, 1);
            char dummy;
            (void)!::read(release_[0], &dummy, 1);
            ::_exit(0);
        }
        char ok = 'n';
        (void)!::read(ready_[0], &ok, 1);
        locked_ = ok == 'y';
    }
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }
    // Writes one byte so the child can exit, reaps it and closes all four pipe ends. Setting pid_
    // to -1 makes a second call, such as the one from the destructor, do nothing.
    void release()
    {
        if (pid_ <= 0)
            return;
        const char go = 'g';
        (void)!::write(release_[1], &go, 1);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            ::close(fd);
    }

private:
    pid_t pid_ = -1;
    int ready_[2]{-1, -1};
    int release_[2]{-1, -1};
    bool locked_ = false;
};

TEST(WalkFaults, PageLockedByAnotherProcessFailsToOpen)
{
    struct Case {
        const char* name;
        std::string page;
        bool apply; // apply the style; otherwise read the colours
    };
    // One read and two applies, covering both the insertion and the replacement path. Each must
    // fail to open while the lock is held and leave the bytes untouched.
    const Case cases[] = {
        {"read", kColoured, false},
        {"insertion", kPlain, true},
        {"replacement", kColoured, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path page = dir / "page.htm";
        writeFile(page, c.page);
        LockHolder holder(page);
        ASSERT_TRUE(holder.locked());
        try {
            if (c.apply)
                ApplyStyleToPage(page, kTexts);
            else
                ReadColorsFromPage(page);
            ADD_FAILURE() << "a locked page opened";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + page.native());
        }
        EXPECT_EQ(readFile(page), c.page);
        // Lets the child exit, so the same call can then succeed on the same page.
        holder.release();
        if (c.apply) {
            ApplyStyleToPage(page, kTexts);
            EXPECT_EQ(readFile(page), Applied(c.page)) << "once the lock is gone the page is treated";
        } else {
            // Slot 0 is face, which kColoured sets to #C0C0C0.
            EXPECT_EQ(ReadColorsFromPage(page)[0], "#C0C0C0");
        }
        EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
    }
}

// Permissions do not bite for root: the walk runs as nobody in a child, in a tree nobody owns.
void GiveTreeToNobody(const fs::path& top)
{
    // Uses chown on the top and lchown below it, so links in the tree are re-owned themselves
    // rather than their targets.
    ASSERT_EQ(::chown(top.c_str(), 65534, 65534), 0);
    for (const auto& entry : fs::recursive_directory_iterator(top))
        ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
}

TEST(WalkFaults, FolderThatCannotBeListedIsPassedOver)
{
    struct Case {
        const char* name;
        bool duringWalk; // made unreadable as the walk enters it; otherwise before the walk
    };
    // Either the folder is shut before the walk starts, or the entering hook shuts it at the
    // moment the walk enters it.
    for (const Case c : {Case{"before", false}, Case{"during", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const char* name : {"a.htm", "shut/b.htm", "shut/deeper/c.htm", "open/d.htm"})
            writeFile(dir / name, kPlain);
        GiveTreeToNobody(dir.path());
        const fs::path shut = dir / "shut";
        if (!c.duringWalk) {
            ASSERT_EQ(::chmod(shut.c_str(), 0), 0);
        }
        // The walk runs in a child with dropToNobody set. Because the expected message is empty,
        // kExpectedError here means the call returned without any exception.
        const int outcome = faults::RunInChild({-1, true}, "", [&] {
            Watcher watcher;
            watcher.entering = [&](const fs::path& folder) {
                if (c.duringWalk && folder == shut && ::chmod(shut.c_str(), 0) != 0)
                    throw std::runtime_error("chmod");
            };
            PageWriter writer(kTexts);
            writer.ApplyStyleToFolder(dir.path(), &watcher);
            writer.finish();
        });
        EXPECT_EQ(outcome, faults::kExpectedError) << faults::OutcomeName(outcome);
        // Gives the folder its mode back so the checks below can read the pages inside it.
        ASSERT_EQ(::chmod(shut.c_str(), 0755), 0);
        EXPECT_EQ(readFile(dir / "a.htm"), Applied(kPlain));
        EXPECT_EQ(readFile(dir / "open/d.htm"), Applied(kPlain));
        // Pages below the shut folder, at any depth, stay as they were, while pages elsewhere are
        // treated.
        EXPECT_EQ(readFile(dir / "shut/b.htm"), kPlain);
        EXPECT_EQ(readFile(dir / "shut/deeper/c.htm"), kPlain);
    }
}

TEST(WalkFaults, ReadOnlyPageInTheMiddleOfATree)
{
    struct Case {
        const char* name;
        std::string readOnlyPage;
        const char* message; // empty: the page is left alone and the walk goes on
    };
    // The expected message prefix depends on the path the page needs. Insertion fails to create,
    // replacement fails to open, and a page with neither colours nor head raises nothing.
    const Case cases[] = {
        {"needs insertion", kPlain, "Cannot create file "},
        {"needs replacement", kColoured, "Cannot open file "},
        {"neither colours nor head", "<p>no head here</p>", ""},
    };
    const char* const others[] = {"a.htm", "sub/b.htm", "sub/c.html", "z.htm", "sub/deep/e.HTM"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const char* name : others)
            writeFile(dir / name, kPlain);
        const fs::path readOnly = dir / "sub/readonly.htm";
        writeFile(readOnly, c.readOnlyPage);
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);

        // Run as root on purpose: the mode bit decides, whatever the privileges.
        Watcher watcher;
        PageWriter writer(kTexts);
        std::string error;
        try {
            writer.ApplyStyleToFolder(dir.path(), &watcher);
        } catch (const FileError& e) {
            error = e.what();
        }
        writer.finish();
        // No error is expected when the case's message is empty. Otherwise the message is its
        // prefix followed by the read-only page's native path.
        EXPECT_EQ(error, std::string(c.message).empty() ? std::string() : c.message + readOnly.native());
        EXPECT_EQ(readFile(readOnly), c.readOnlyPage);
        struct stat st {};
        ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
        // The read-only page must still have mode 0444 after the attempt.
        EXPECT_EQ(st.st_mode & 07777, 0444u);

        // Pages the walk came to before the read-only one are treated; after it, untouched
        // (unless it was left alone, then all are treated).
        bool reached = false;
        for (const fs::path& page : watcher.seen) {
            if (page == readOnly) {
                reached = true;
                continue;
            }
            // A page before the read-only one is treated. A page after it is treated only when the
            // read-only page raised no error.
            const bool treated = !reached || std::string(c.message).empty();
            EXPECT_EQ(readFile(page), treated ? Applied(kPlain) : kPlain) << page;
        }
        EXPECT_TRUE(reached);
        // Pages the watcher never saw, because the walk stopped first, must be untouched.
        for (const char* name : others)
            if (std::find(watcher.seen.begin(), watcher.seen.end(), dir / name) == watcher.seen.end()) {
                EXPECT_EQ(readFile(dir / name), kPlain) << name << " was never reached";
            }
        EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
    }
}

TEST(WalkFaults, LinkLoopsEndAndEachPageIsTreatedOnce)
{
    TempDir dir;
    writeFile(dir / "a.htm", kPlain);
    writeFile(dir / "sub/b.htm", kPlain);
    fs::create_directory_symlink("..", dir / "sub/up");        // a cycle through a folder link
    fs::create_directory_symlink(dir.path(), dir / "sub/top"); // the same, absolute
    fs::create_symlink("self", dir / "self");                  // a link to itself, not a page name
    PageWriter writer(kTexts);
    // Walks with no observer. It must end even though both folder links lead back to the top.
    writer.ApplyStyleToFolder(dir.path());
    writer.finish();
    for (const char* name : {"a.htm", "sub/b.htm"}) {
        const std::string page = readFile(dir / name);
        // A page reached twice would carry a second inserted style block, so exactly one opening
        // tag is required.
        EXPECT_EQ(CountOf(page, "<Style type=\"text/css\">"), 1u) << name;
        EXPECT_EQ(page, Applied(kPlain)) << name;
    }
}

TEST(WalkFaults, LinkLoopNamedLikeAPageCannotBeOpened)
{
    TempDir dir;
    // A link to itself with a page name. The walk offers it as a page, opening it fails, and the
    // error names it.
    fs::create_symlink("loop.htm", dir / "loop.htm");
    try {
        ApplyStyleToFolder(dir.path(), kTexts);
        FAIL() << "a page that cannot be opened went unreported";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + (dir / "loop.htm").native());
    }
}

TEST(WalkFaults, NamesThatAreNotUtf8)
{
    TempDir dir;
    const fs::path gbkFolder = dir / "\xD6\xD0\xCE\xC4";
    const std::vector<fs::path> pages{dir / "\xFF\xFE.htm", gbkFolder / "\xB0\xA1.HTM", gbkFolder / "\x80.html"};
    for (const fs::path& page : pages)
        writeFile(page, kPlain);
    // The folder and page names are raw bytes that are not valid UTF-8, including an upper-case
    // extension inside such a folder. All three pages must be found and treated.
    ApplyStyleToFolder(dir.path(), kTexts);
    for (const fs::path& page : pages)
        EXPECT_EQ(readFile(page), Applied(kPlain)) << page;

    // A failure names the page with its bytes as they are.
    const fs::path readOnly = gbkFolder / "\xC8\xA5.htm";
    writeFile(readOnly, kPlain);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    try {
        // The read-only page needs an insertion, so the error is the create message, with the path
        // bytes passed through as they are.
        ApplyStyleToPage(readOnly, kTexts);
        FAIL() << "no error for a read-only page";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + readOnly.native());
    }
}

TEST(WalkFaults, OneGibibyteSparsePage)
{
    TempDir dir;
    const fs::path page = dir / "huge.htm";
    // 2^30 = 1073741824 bytes. The only data are the 29 bytes of tail written 64 bytes before the
    // end; the rest is a hole.
    constexpr off_t kSize = off_t{1} << 30;
    const std::string tail = "scrollbar-face-color:#ABCDEF;";
    {
        const int fd = ::open(page.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kSize - 64), static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    struct stat before {};
    ASSERT_EQ(::stat(page.c_str(), &before), 0);

    // Each whole read of 1 GiB takes a while on a loaded machine: three in all.
    EXPECT_EQ(ApplyStyleToPage(page, kTexts), PageAction::Replace);

    struct stat after {};
    ASSERT_EQ(::stat(page.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, kSize);
    // The seven-byte value #ABCDEF becomes #111111 at the same offset, and the inode stays the
    // same.
    EXPECT_EQ(after.st_ino, before.st_ino) << "a same-length replacement writes in place";
    EXPECT_LT(after.st_blocks, 1024) << "the page stays sparse: only the value was written";
    const auto values = ReadColorsFromPage(page);
    EXPECT_EQ(values[0], "#111111");
    // The page declares no arrow colour, and the arrow slot is expected to read #000000.
    EXPECT_EQ(values[1], "#000000");

    // A huge page of zeros without colours or head: left alone.
    const fs::path empty = dir / "zeros.htm";
    const int fd = ::open(empty.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    ::close(fd);
    // A file of zeros holds neither a colour nor a head, so nothing is written and the file keeps
    // its size and stays sparse.
    EXPECT_EQ(ApplyStyleToPage(empty, kTexts), PageAction::Unchanged);
    ASSERT_EQ(::stat(empty.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, kSize);
    EXPECT_LT(after.st_blocks, 1024);
}

TEST(WalkFaults, BinaryFilesNamedLikePages)
{
    TempDir dir;
    // A fixed seed makes the 40 random files the same on every run.
    std::mt19937 rng(77);
    std::vector<std::pair<fs::path, std::string>> pages;
    for (int i = 0; i < 40; ++i) {
        // Lengths run from 0 to 2999 bytes, and each byte can take any of 256 values.
        std::string bytes(rng() % 3000, '\0');
        for (char& b : bytes)
            b = static_cast<char>(rng() % 256);
        // Some get the marker or a property name somewhere inside the noise.
        if (i % 3 == 0)
            bytes.insert(rng() % (bytes.size() + 1), "</HeAd>");
        if (i % 4 == 0)
            bytes.insert(rng() % (bytes.size() + 1), "SCROLLBAR-ARROW-");
        // Odd indexes get .htm and even ones .HTML, so both extension cases are walked.
        const fs::path path = dir / ("bin" + std::to_string(i) + (i % 2 ? ".htm" : ".HTML"));
        writeFile(path, bytes);
        pages.emplace_back(path, bytes);
    }
    ApplyStyleToFolder(dir.path(), kTexts);
    // Whatever the bytes, the engine's result must match the oracle's exactly.
    for (const auto& [path, bytes] : pages)
        EXPECT_EQ(readFile(path), Applied(bytes)) << path;
    EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
}

TEST(WalkFaults, SpecialFilesNamedLikePagesAreRefused)
{
    TempDir dir;
    // A named pipe with a page name. With no writer, opening it for reading can block, so the
    // engine must reject it with the open error instead.
    const fs::path fifo = dir / "pipe.htm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Nobody writes to the pipe: opening it must neither hang nor treat it.
    try {
        ApplyStyleToPage(fifo, kTexts);
        FAIL() << "a pipe was treated as a page";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + fifo.native());
    }
}

TEST(WalkFaults, EmptyPagesAreLeftAlone)
{
    TempDir dir;
    for (const char* name : {"empty.htm", "sub/empty.HTML"})
        writeFile(dir / name, "");
    writeFile(dir / "full.htm", kPlain);
    ApplyStyleToFolder(dir.path(), kTexts);
    for (const char* name : {"empty.htm", "sub/empty.HTML"}) {
        // Empty pages keep zero length, and reading one yields #000000 in every slot.
        EXPECT_EQ(fs::file_size(dir / name), 0u) << name;
        const auto values = ReadColorsFromPage(dir / name);
        for (const std::string& value : values)
            EXPECT_EQ(value, "#000000") << name;
    }
    // A page with content alongside them is still treated, so the empty pages do not stop the
    // walk.
    EXPECT_EQ(readFile(dir / "full.htm"), Applied(kPlain));
}

} // namespace
