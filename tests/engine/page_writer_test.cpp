/*
 * Checks page treatment from decision to file. PageNeedsBlock decides from face and arrow whether
 * a page gets a new style block, FindHeadEnd finds where the block goes, and ReplacePageColor
 * swaps one value. ApplyStyleToPage and PageWriter combine these on files. A page that needs no
 * block has its values replaced, and one that does gets the block before its first head end, while
 * a page without a head end stays unchanged. PageWriter can hold insertions back (maxPendingPages,
 * finish) and can run dry, and must report the same actions either way.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pages/file_error.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

using namespace vantelle;
namespace fs = std::filesystem;

namespace {

// Seven distinct texts, indexed by slot - 1, so each replaced value shows which slot wrote it.
const SlotTexts kNew{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};

// The text an insertion puts in front of the head end for these colours.
std::string block(const SlotTexts& texts = kNew) { return StyleBlockPageText(texts); }

struct stat statOf(const fs::path& path)
{
    // Zero-initialised so a failed stat yields zeros instead of garbage.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Gives the FileError message, or "(no error)" when the action returns normally. Any other
// exception is not caught here.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// A block is needed exactly when face and arrow both read as "#000000", an absent slot reading
// that way too. Any other text in either slot, even a short "#00000", counts as a colour. Other
// slots play no part.
TEST(PageDecision, FaceThenArrowDecide)
{
    struct Case {
        const char* page;
        bool needsBlock;
    };
    const Case cases[] = {
        {"<head></head>", true},
        {"scrollbar-face-color:#000000;scrollbar-arrow-color:#000000;scrollbar-track-color:#FFFFFF", true},
        {"scrollbar-face-color:#000000;scrollbar-arrow-color:#010101", false},
        {"scrollbar-face-color:#C0C0C0", false},
        {"scrollbar-arrow-color:#C0C0C0", false},
        {"scrollbar-track-color:#C0C0C0;scrollbar-shadow-color:#C0C0C0", true}, // only face and arrow count
        {"scrollbar-face-color:#00000", false},                                  // short value differs
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageNeedsBlock(c.page), c.needsBlock) << c.page;
}

TEST(PageDecision, FindsTheFirstHeadEndInAnyCase)
{
    struct Case {
        const char* page;
        std::ptrdiff_t at;
    };
    // The offset of "<" in the first "</head>" of any case. Comments are not skipped, a blank
    // inside the tag does not match, and neither does an unclosed "</HEAD".
    const Case cases[] = {
        {"<html><head></HEAD>", 12},  {"<head></head>", 6},   {"<head></HeAd><!--</HEAD>-->", 6},
        {"<head></ HEAD>", -1},       {"", -1},               {"</HEAD", -1},
        {"<<</head>", 2},             {"x</hEAD>", 1},
    };
    for (const Case& c : cases) {
        const auto at = FindHeadEnd(c.page);
        EXPECT_EQ(at ? static_cast<std::ptrdiff_t>(*at) : -1, c.at) << c.page;
    }
}

// Unlike the reader's seven bytes, replacement takes the hash and only the hex digits after it, up
// to six. "#abc;" keeps its ";", and "#abcdef12" keeps its "12". With no hash after the name the
// page stays as it was.
TEST(ReplacePageColor, ReplacesTheHashAndUpToSixHexDigits)
{
    struct Case {
        const char* page;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"scrollbar-face-color:#abcdef;", "#123456", "scrollbar-face-color:#123456;"},
        {"scrollbar-face-color:#abcdef12;", "#123456", "scrollbar-face-color:#12345612;"}, // only seven bytes
        {"scrollbar-face-color:#abc;", "#123456", "scrollbar-face-color:#123456;"},        // three digits
        {"scrollbar-face-color: #;", "#123456", "scrollbar-face-color: #123456;"},         // a lone hash
        {"scrollbar-face-color:#ab", "#123456", "scrollbar-face-color:#123456"},           // end of page
        {"scrollbar-face-color:#abcdef;", "#12", "scrollbar-face-color:#12;"},             // short text
        {"scrollbar-face-color:#abcdef;", "", "scrollbar-face-color:;"},
        {"scrollbar-face-color:red", "#123456", "scrollbar-face-color:red"},                // nothing found
    };
    for (const Case& c : cases) {
        std::string page = c.page;
        ReplacePageColor(page, kFace, c.text);
        EXPECT_EQ(page, c.result) << c.page << " <- " << c.text;
    }
}

class PageWriterTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Writes the content under the fixture's temporary folder and returns the path.
    fs::path page(const std::string& name, const std::string& content)
    {
        const fs::path path = dir / name;
        test::writeFile(path, content);
        return path;
    }
};

TEST_F(PageWriterTest, InsertsTheBlockInFrontOfTheFirstHeadEnd)
{
    const std::string before = "<html>\r\n<head><title>\xD6\xD0</title>\n";
    const std::string after = "</hEaD>\n<body></HEAD></body></html>";
    const auto path = page("a.htm", before + after);
    // The block lands before "</hEaD>", the first head end, and not before the later "</HEAD>".
    // Bytes before it, non-ASCII ones included, are kept.
    EXPECT_EQ(ApplyStyleToPage(path, kNew), PageAction::Insert);
    EXPECT_EQ(test::readFile(path), before + block() + after);
}

TEST_F(PageWriterTest, LeavesPagesWithoutHeadEndAlone)
{
    for (const std::string& content : {std::string(), std::string("<html><body>no head end</body>"),
                                      std::string("\0\x01\x02</ HEAD>\xff", 11)}) {
        const auto path = page("b.htm", content);
        EXPECT_EQ(ApplyStyleToPage(path, kNew), PageAction::Unchanged);
        EXPECT_EQ(test::readFile(path), content);
    }
}

TEST_F(PageWriterTest, InsertionKeepsModeAndSymbolicLinks)
{
    const std::string content = "<head></head>";
    const auto target = page("real/target.html", content);
    ::chmod(target.c_str(), 0640);
    const auto link = dir / "link.htm";
    fs::create_symlink(target, link);
    // Treating the link writes its target and keeps the link, and the target keeps its 0640 mode.
    EXPECT_EQ(ApplyStyleToPage(link, kNew), PageAction::Insert);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::readFile(target), "<head>" + block() + "</head>");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0640u);
    // No temporary file stays behind.
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path().filename(), "target.html");
}

TEST_F(PageWriterTest, ReplacesInPlaceKeepingSizeInodeAndLinks)
{
    const std::string content = "<style>scrollbar-face-color:#abcdef;SCROLLBAR-ARROW-COLOR: #ABCDEF;"
                                "scrollbar-track-color:#a1b2c3</style></head>";
    const auto path = page("c.htm", content);
    const auto hardLink = dir / "c2.htm";
    fs::create_hard_link(path, hardLink);
    const auto before = statOf(path);
    EXPECT_EQ(ApplyStyleToPage(path, kNew), PageAction::Replace);
    const auto after = statOf(path);
    // The same inode and size, with the hard link seeing the change, show the file was rewritten
    // in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    const std::string expected = "<style>scrollbar-face-color:#111111;SCROLLBAR-ARROW-COLOR: #222222;"
                                 "scrollbar-track-color:#777777</style></head>";
    EXPECT_EQ(test::readFile(path), expected);
    EXPECT_EQ(test::readFile(hardLink), expected);
}

TEST_F(PageWriterTest, ReplacementWithOtherLengthsKeepsEveryOtherByte)
{
    const auto path = page("d.htm", "a{scrollbar-face-color:#abc;scrollbar-highlight-color: #;}\r\n</head>");
    SlotTexts texts = kNew;
    texts[kHighLight - 1] = "#FFF";
    // Replacement texts of another length change the page's size: "#abc" grows to seven bytes and
    // the lone "#" to four.
    EXPECT_EQ(ApplyStyleToPage(path, texts), PageAction::Replace);
    EXPECT_EQ(test::readFile(path), "a{scrollbar-face-color:#111111;scrollbar-highlight-color: #FFF;}\r\n</head>");
}

TEST_F(PageWriterTest, BlackFaceAndArrowGetAnotherBlockEveryTime)
{
    SlotTexts black = kNew;
    black[kFace - 1] = "#000000";
    black[kArrow - 1] = "#000000";
    const auto path = page("e.htm", "<head></head>");
    // The same page twice through one writer: the second treatment sees the first one's result.
    PageWriter writer(black);
    // Black face and arrow still need a block after the first insertion, so the second treatment
    // inserts again, next to the first block.
    EXPECT_EQ(writer.ApplyStyleToPage(path), PageAction::Insert);
    EXPECT_EQ(writer.ApplyStyleToPage(path), PageAction::Insert);
    writer.finish();
    EXPECT_EQ(test::readFile(path), "<head>" + block(black) + block(black) + "</head>");
}

TEST_F(PageWriterTest, PagesWithColoursAreNotGivenASecondBlock)
{
    const auto path = page("f.htm", "<head></head>");
    PageWriter writer(kNew);
    EXPECT_EQ(writer.ApplyStyleToPage(path), PageAction::Insert);
    SlotTexts other = kNew;
    other[kTrack - 1] = "#ABCDEF";
    PageWriter second(other);
    // finish() puts the first insertion on disk before the second writer reads the page. The page
    // now has colours, so it is replaced in place and only the track value changes.
    writer.finish();
    EXPECT_EQ(second.ApplyStyleToPage(path), PageAction::Replace);
    second.finish();
    EXPECT_EQ(test::readFile(path), "<head>" + block(other) + "</head>");
    EXPECT_EQ(ReadColorsFromPage(path)[kTrack - 1], "#ABCDEF");
}

TEST_F(PageWriterTest, ReadOnlyPages)
{
    const std::string withColours = "scrollbar-face-color:#abcdef</head>";
    const std::string withHead = "<head></head>";
    const std::string neither = "<p>nothing</p>";
    const auto a = page("ro-a.htm", withColours);
    const auto b = page("ro-b.htm", withHead);
    const auto c = page("ro-c.htm", neither);
    for (const auto& p : {a, b, c})
        ::chmod(p.c_str(), 0444);
    // a has colours and so is replaced, which needs opening for writing. b needs an insertion,
    // which fails while creating the new file. c needs neither and is reported Unchanged without
    // any error.
    EXPECT_EQ(errorOf([&] { ApplyStyleToPage(a, kNew); }), "Cannot open file " + a.native());
    EXPECT_EQ(errorOf([&] { ApplyStyleToPage(b, kNew); }), "Cannot create file " + b.native());
    EXPECT_EQ(ApplyStyleToPage(c, kNew), PageAction::Unchanged);
    EXPECT_EQ(test::readFile(a), withColours);
    EXPECT_EQ(test::readFile(b), withHead);
    EXPECT_EQ(test::readFile(c), neither);
}

TEST_F(PageWriterTest, MissingAndLockedPagesCannotBeOpened)
{
    const auto missing = dir / "missing.htm";
    EXPECT_EQ(errorOf([&] { ApplyStyleToPage(missing, kNew); }), "Cannot open file " + missing.native());

    const std::string content = "<head></head>";
    const auto locked = page("locked.htm", content);
    const int fd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // An exclusive lock held through another descriptor makes both the writer and the file reader
    // fail to open the page.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errorOf([&] { ApplyStyleToPage(locked, kNew); }), "Cannot open file " + locked.native());
    EXPECT_EQ(errorOf([&] { (void)ReadColorsFromPage(locked); }), "Cannot open file " + locked.native());
    ::close(fd);
    EXPECT_EQ(test::readFile(locked), content);
}

TEST_F(PageWriterTest, AFailureStopsTheCommandAndEarlierPagesAreDone)
{
    const auto first = page("1.htm", "<head></head>");
    const auto second = page("2.htm", "scrollbar-face-color:#abcdef");
    // 4.htm comes after the failing page and must stay untouched.
    const auto readOnly = page("3.htm", "<head></head>");
    const auto last = page("4.htm", "<head></head>");
    ::chmod(readOnly.c_str(), 0444);
    PageWriter writer(kNew);
    EXPECT_EQ(writer.ApplyStyleToPage(first), PageAction::Insert);
    EXPECT_EQ(writer.ApplyStyleToPage(second), PageAction::Replace);
    // The insertion into the first page is still waiting for its rename; the failure must
    // complete it before it is reported.
    EXPECT_EQ(errorOf([&] { writer.ApplyStyleToPage(readOnly); }), "Cannot create file " + readOnly.native());
    EXPECT_EQ(test::readFile(first), "<head>" + block() + "</head>");
    EXPECT_EQ(test::readFile(second), "scrollbar-face-color:#111111");
    EXPECT_EQ(test::readFile(last), "<head></head>");
}

TEST_F(PageWriterTest, SmallBatchesGiveTheSameResult)
{
    std::vector<fs::path> pages;
    for (int i = 0; i < 7; ++i)
        pages.push_back(page("p" + std::to_string(i) + ".htm", "<head>" + std::to_string(i) + "</head>"));
    PageWriter writer(kNew);
    // A limit of two held-back pages forces several flushes among seven pages. Each page must
    // still get its block after its own number.
    writer.maxPendingPages = 2;
    for (const auto& p : pages)
        EXPECT_EQ(writer.ApplyStyleToPage(p), PageAction::Insert);
    writer.finish();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(test::readFile(pages[static_cast<std::size_t>(i)]), "<head>" + std::to_string(i) + block() + "</head>");
}

TEST_F(PageWriterTest, DryRunWritesNothingButReportsWhatARealRunWould)
{
    const auto insert = page("i.htm", "<head></head>");
    const auto replace = page("r.htm", "scrollbar-arrow-color:#abcdef");
    const auto unchanged = page("u.htm", "no head");
    const auto readOnly = page("ro.htm", "scrollbar-arrow-color:#abcdef");
    ::chmod(readOnly.c_str(), 0444);
    // WriteOptions{true} is a dry run: the actions and errors are reported as a real run would
    // give them, and no file is written.
    PageWriter writer(kNew, WriteOptions{true});
    EXPECT_EQ(writer.ApplyStyleToPage(insert), PageAction::Insert);
    EXPECT_EQ(writer.ApplyStyleToPage(replace), PageAction::Replace);
    EXPECT_EQ(writer.ApplyStyleToPage(unchanged), PageAction::Unchanged);
    // The read-only page has colours, so the dry run reports the same open error a replacement
    // would meet.
    EXPECT_EQ(errorOf([&] { writer.ApplyStyleToPage(readOnly); }), "Cannot open file " + readOnly.native());
    writer.finish();
    EXPECT_EQ(test::readFile(insert), "<head></head>");
    EXPECT_EQ(test::readFile(replace), "scrollbar-arrow-color:#abcdef");
}

TEST_F(PageWriterTest, DryRunJudgesAPageReachedAgainAsARealRunWouldFindIt)
{
    SlotTexts black = kNew;
    black[kFace - 1] = "#000000";
    black[kArrow - 1] = "#000000";
    struct Case {
        SlotTexts texts;
        std::vector<PageAction> actions; // three treatments of the same page
    };
    // The same file is reached three times, the second time through a symlink. With kNew the first
    // insertion turns later visits into replacements, while with black every visit inserts again.
    // A dry run must judge each visit as if its earlier treatments had been written.
    const Case cases[] = {
        {kNew, {PageAction::Insert, PageAction::Replace, PageAction::Replace}},
        {black, {PageAction::Insert, PageAction::Insert, PageAction::Insert}},
    };
    for (const Case& c : cases) {
        const auto path = page("again.htm", "<head></head>");
        const auto link = dir / "again-link.htm";
        // Removes the link left by the previous case, so create_symlink does not fail on an
        // existing name.
        fs::remove(link);
        fs::create_symlink(path, link);
        const fs::path names[] = {path, link, path};
        for (const bool dryRun : {true, false}) {
            PageWriter writer(c.texts, WriteOptions{dryRun});
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(writer.ApplyStyleToPage(names[i]), c.actions[i]) << (dryRun ? "dry run " : "real run ") << i;
            writer.finish();
            // The dry run runs first, so the real run that follows starts from the unchanged
            // "<head></head>".
            if (dryRun) {
                EXPECT_EQ(test::readFile(path), "<head></head>");
            }
        }
    }
}
