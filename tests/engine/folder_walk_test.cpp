/*
 * Drives PageWriter::ApplyStyleToFolder over temporary trees and checks which files are treated,
 * the order they are treated in, how links are handled, and how a failure or a refusing observer
 * ends the walk. Recorder is the PageObserver that logs each finished page and each entered
 * folder, and it can refuse the next page. received() tells a treated page by its content no
 * longer being kPlain.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "pages/file_error.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

using namespace vantelle;
namespace fs = std::filesystem;

namespace {

const SlotTexts kNew{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};
// Has a head end and no colours, so every treated copy gets a block inserted and stops matching
// this text.
const std::string kPlain = "<html><head></head></html>";

class Recorder : public PageObserver {
public:
    std::vector<fs::path> done;
    std::vector<fs::path> folders;
    // SIZE_MAX means the recorder never refuses. With stopBefore = 2, beforePage turns false once
    // two pages are done.
    std::size_t stopBefore = SIZE_MAX;
    bool beforePage(const fs::path&) override { return done.size() < stopBefore; }
    void pageDone(const fs::path& page, PageAction) override { done.push_back(page); }
    void enterFolder(const fs::path& folder) override { folders.push_back(folder); }
};

bool received(const fs::path& page) { return test::readFile(page) != kPlain; }

} // namespace

TEST(FolderWalk, TreatsPagesByExtensionAtAnyDepth)
{
    test::TempDir dir;
    struct Case {
        const char* name;
        bool treated;
    };
    // Only a final extension of .htm or .html counts, in any case. Hidden files and hidden folders
    // are walked. A folder named like a page is entered, not treated, and "g.htm.bak" or "j.html~"
    // are passed over.
    const Case cases[] = {
        {"a.htm", true},         {"b.HTML", true},         {"c.Htm", true},      {".hidden.htm", true},
        {".hidden/d.html", true}, {"x/y/z/deep.htm", true}, {"e.shtml", false},   {"f.xhtml", false},
        {"g.htm.bak", false},    {"htm", false},           {"h.txt", false},     {"folder.htm/i.htm", true},
        {"j.html~", false},
    };
    for (const Case& c : cases)
        test::writeFile(dir / c.name, kPlain);
    Recorder recorder;
    PageWriter writer(kNew);
    EXPECT_TRUE(writer.ApplyStyleToFolder(dir.path(), &recorder));
    // finish() must run before the files are read, so insertions the writer has held back reach
    // disk.
    writer.finish();
    for (const Case& c : cases)
        EXPECT_EQ(received(dir / c.name), c.treated) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / "folder.htm"));
}

TEST(FolderWalk, FinishesEachSubFolderWhereTheListingMeetsIt)
{
    test::TempDir dir;
    for (const char* name : {"a/1.htm", "a/2.htm", "b/1.htm", "c.htm", "a/x/3.htm"})
        test::writeFile(dir / name, kPlain);
    Recorder recorder;
    PageWriter writer(kNew);
    writer.ApplyStyleToFolder(dir.path(), &recorder);
    ASSERT_EQ(recorder.done.size(), 5u);
    // Pages of one folder (with its sub-folders) are contiguous in the order of treatment.
    std::vector<std::string> top;
    // Counts runs of equal top-level names in the order of treatment. With three entries (a, b,
    // c.htm), one run each, the pages of folder a were treated together, its sub-folder x
    // included.
    for (const auto& p : recorder.done) {
        const auto rel = fs::relative(p, dir.path());
        const std::string first = rel.begin()->string();
        if (top.empty() || top.back() != first)
            top.push_back(first);
    }
    EXPECT_EQ(top.size(), 3u) << "a folder's pages were interleaved with others";
}

TEST(FolderWalk, PassesOverLinksToFoldersAndTreatsLinksToPages)
{
    test::TempDir dir;
    test::writeFile(dir / "outside/o.htm", kPlain);
    test::writeFile(dir / "tree/p.htm", kPlain);
    // A link back to the tree would make the walk endless if followed. Both links to folders must
    // be passed over.
    fs::create_directory_symlink(dir / "tree", dir / "tree/loop");           // a cycle
    fs::create_directory_symlink(dir / "outside", dir / "tree/elsewhere");   // another folder
    fs::create_symlink(dir / "outside/o.htm", dir / "tree/link.htm");        // a page
    PageWriter writer(kNew);
    writer.ApplyStyleToFolder(dir / "tree");
    writer.finish();
    EXPECT_TRUE(received(dir / "tree/p.htm"));
    EXPECT_TRUE(fs::is_symlink(dir / "tree/link.htm"));
    EXPECT_TRUE(received(dir / "outside/o.htm")); // through the link, once
    // find and rfind of "<Style" meet at one position only if the page holds a single block, so
    // the linked page was treated once, through the file link.
    EXPECT_EQ(test::readFile(dir / "outside/o.htm").find("<Style"), test::readFile(dir / "outside/o.htm").rfind("<Style"));
}

TEST(FolderWalk, AReadOnlyPageStopsTheWalkAfterTheEarlierPages)
{
    test::TempDir dir;
    for (int i = 0; i < 6; ++i)
        test::writeFile(dir / ("p" + std::to_string(i) + ".htm"), kPlain);
    const auto readOnly = dir / "p3.htm";
    ::chmod(readOnly.c_str(), 0444);
    Recorder recorder;
    PageWriter writer(kNew);
    try {
        writer.ApplyStyleToFolder(dir.path(), &recorder);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        // The read-only page needs an insertion, which fails while creating the new file. The
        // message carries no full stop.
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + readOnly.native());
    }
    // The listing order is the file system's: the pages done before the failure are written,
    // the read-only one and the rest are not.
    for (int i = 0; i < 6; ++i) {
        const auto page = dir / ("p" + std::to_string(i) + ".htm");
        // Exactly the pages the observer saw finish were written, whatever order the file system
        // lists them in.
        const bool done = std::find(recorder.done.begin(), recorder.done.end(), page) != recorder.done.end();
        EXPECT_EQ(received(page), done) << page;
    }
    EXPECT_FALSE(received(readOnly));
}

TEST(FolderWalk, AnObserverCanStopBeforeTheNextPage)
{
    test::TempDir dir;
    for (int i = 0; i < 5; ++i)
        test::writeFile(dir / ("p" + std::to_string(i) + ".htm"), kPlain);
    Recorder recorder;
    recorder.stopBefore = 2;
    PageWriter writer(kNew);
    // The walk returns false when an observer stopped it, and the two pages done before the
    // refusal keep their blocks.
    EXPECT_FALSE(writer.ApplyStyleToFolder(dir.path(), &recorder));
    writer.finish();
    int received_ = 0;
    for (int i = 0; i < 5; ++i)
        received_ += received(dir / ("p" + std::to_string(i) + ".htm")) ? 1 : 0;
    EXPECT_EQ(received_, 2);
}

TEST(FolderWalk, AnEmptyPathIsRefusedAndAMissingFolderChangesNothing)
{
    PageWriter writer(kNew);
    // An empty path throws FileError, while a folder that does not exist returns true without
    // changing anything.
    EXPECT_THROW(writer.ApplyStyleToFolder(fs::path()), FileError);
    test::TempDir dir;
    EXPECT_TRUE(writer.ApplyStyleToFolder(dir / "missing"));
}
