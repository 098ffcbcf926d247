// Writing pages with the modern block beside the classic one: where it goes, that an earlier
// one is replaced rather than repeated, and that failures behave as without it.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "pages/file_error.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "style/modern_block.h"
#include "support/temp_dir.h"

using namespace vantelle;
namespace fs = std::filesystem;

namespace {

// Tests drive PageWriter with WriteOptions that carry a modern block, then check the PageAction it
// returns and the bytes the page holds afterwards. Each test writes pages into a fresh temporary
// directory through the fixture's page helper, applies them and reads them back. Expected contents
// are built from classic() and modern() rather than from literal strings. kNew and kNewColours
// hold the same seven colours, once as slot texts and once as Rgb values, so classic() and
// modern() describe one colour set.
const SlotTexts kNew{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};
const SlotColours kNewColours{Rgb{0x11, 0x11, 0x11}, Rgb{0x22, 0x22, 0x22}, Rgb{0x33, 0x33, 0x33},
                              Rgb{0x44, 0x44, 0x44}, Rgb{0x55, 0x55, 0x55}, Rgb{0x66, 0x66, 0x66},
                              Rgb{0x77, 0x77, 0x77}};

// With no argument this is the classic block text for kNew, which is what the writers in these
// tests insert.
std::string classic(const SlotTexts& texts = kNew) { return StyleBlockPageText(texts); }
std::string modern(const SlotColours& colours = kNewColours) { return ModernBlockPageText(colours); }

// An earlier block written for other colours: same length, other bytes.
std::string oldModern() { return modern(DefaultSlotColours()); }

// Options for the modern block of kNewColours. The dryRun flag is passed through unchanged, so one
// helper serves both real and dry runs.
WriteOptions withModern(bool dryRun = false)
{
    WriteOptions options;
    options.dryRun = dryRun;
    options.modernBlock = modern();
    return options;
}

// One writer per call. finish is called before the action is returned, so a test reads the file
// only after the writer has been finished.
PageAction apply(const fs::path& page, const WriteOptions& options)
{
    PageWriter writer(kNew, options);
    const PageAction action = writer.ApplyStyleToPage(page);
    writer.finish();
    return action;
}

// Returns the FileError message, or "(no error)" when the action returns normally. Exceptions of
// other types are not caught here and fail the test.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no error)";
}

// Counts matches that overlap, because the search resumes one byte after each hit: "aa" in "aaaa"
// gives 3.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Every page helper call writes under this test's own temporary directory. The same name rewrites
// the same file, which the table-driven tests rely on.
class ModernWriterTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path page(const std::string& name, const std::string& content)
    {
        const fs::path path = dir / name;
        test::writeFile(path, content);
        return path;
    }
};

} // namespace

// head carries CRLF and non-ASCII bytes. tail holds a mixed-case </HeAd> and a second </HEAD>
// inside the body, so insertion must happen in front of the first one.
TEST_F(ModernWriterTest, WhereTheBlockGoes)
{
    const std::string head = "<html>\r\n<head><title>\xD6\xD0</title>\n";
    const std::string tail = "</HeAd>\n<body></HEAD></body></html>";
    const std::string colours = "<style>scrollbar-face-color:#abcdef;scrollbar-arrow-color:#ABCDEF</style>";
    // Only the face and arrow values change, to kNew slots 1 and 2. The lower- and upper-case hex
    // and the text around them stay as they were.
    const std::string replaced = "<style>scrollbar-face-color:#111111;scrollbar-arrow-color:#222222</style>";
    struct Case {
        const char* what;
        std::string before;
        PageAction action;
        std::string after;
    };
    // In the third case both earlier blocks, one before the colours and one after the tail, become
    // the new block where they stand, and none is added at </HEAD>. In the fifth case the page
    // reads black face and arrow, so the classic block is inserted, and it lands after the
    // replaced modern block.
    const Case cases[] = {
        {"no colours: classic, then modern, in front of </HEAD>", head + tail, PageAction::Insert,
         head + classic() + modern() + tail},
        {"colours: replaced, modern in front of the first </HEAD>", head + colours + tail, PageAction::Replace,
         head + replaced + modern() + tail},
        {"colours and an earlier block: the block replaced where it stands",
         head + oldModern() + colours + tail + oldModern(), PageAction::Replace,
         head + modern() + replaced + tail + modern()},
        {"an earlier block of another length is replaced whole",
         head + colours + "<style id=\"vantelle-scrollbar\">old</style>" + tail, PageAction::Replace,
         head + replaced + modern() + tail},
        {"black face and arrow with an earlier block: classic inserted, block replaced, not repeated",
         head + oldModern() + tail, PageAction::Insert, head + modern() + classic() + tail},
        {"colours but no </HEAD>: only the colours change", colours, PageAction::Replace, replaced},
        {"no colours and no </HEAD>: unchanged", "<p>plain</p>", PageAction::Unchanged, "<p>plain</p>"},
        {"an unclosed block is not a block", head + colours + "<style id=\"vantelle-scrollbar\">" + tail,
         PageAction::Replace, head + replaced + "<style id=\"vantelle-scrollbar\">" + modern() + tail},
    };
    // a.htm is overwritten with each case's starting content before it is applied.
    for (const Case& c : cases) {
        const auto path = page("a.htm", c.before);
        EXPECT_EQ(apply(path, withModern()), c.action) << c.what;
        EXPECT_EQ(test::readFile(path), c.after) << c.what;
    }
}

// Default WriteOptions must behave exactly like the free ApplyStyleToPage on an identical copy:
// the same action and the same bytes.
TEST_F(ModernWriterTest, WithoutTheOptionNothingChangesFromTheClassicCommand)
{
    const std::string pages[] = {
        "<head></head>",
        "<head>" + oldModern() + "</head>",
        "scrollbar-face-color:#abcdef</head>" + oldModern(),
    };
    for (const std::string& content : pages) {
        const auto plain = page("plain.htm", content);
        const auto viaDefault = page("default.htm", content);
        const PageAction a = ApplyStyleToPage(plain, kNew);
        EXPECT_EQ(apply(viaDefault, WriteOptions{}), a);
        EXPECT_EQ(test::readFile(viaDefault), test::readFile(plain));
        // The earlier modern block is left as it was.
        EXPECT_EQ(countOf(test::readFile(plain), oldModern()), countOf(content, oldModern())) << content;
    }
}

TEST_F(ModernWriterTest, RepeatedApplicationsKeepOneBlockAndReadBack)
{
    // Black face and arrow: every application inserts another classic block, yet the page
    // keeps a single modern block with the latest colours.
    SlotTexts black = kNew;
    // Slot numbers start at 1 and the arrays start at 0, hence the minus one.
    black[kFace - 1] = "#000000";
    black[kArrow - 1] = "#000000";
    const auto path = page("b.htm", "<head></head>");
    for (int i = 0; i < 3; ++i) {
        PageWriter writer(black, withModern());
        EXPECT_EQ(writer.ApplyStyleToPage(path), PageAction::Insert);
        writer.finish();
    }
    const std::string content = test::readFile(path);
    // Three applications leave three classic blocks but only one modern block.
    EXPECT_EQ(countOf(content, classic(black)), 3u);
    EXPECT_EQ(FindModernBlocks(content).size(), 1u);

    // Colours that the reader finds: later applications replace, and the file keeps its size
    // and inode, since the new block has the old one's length.
    const auto other = page("c.htm", "<head></head>");
    // The first application inserts into a page without colours, and after it the reader finds
    // kNew.
    apply(other, withModern());
    EXPECT_EQ(ReadColorsFromPage(other), kNew);
    struct stat before {};
    ASSERT_EQ(::stat(other.c_str(), &before), 0);
    WriteOptions next = withModern();
    // A block for the default colours has the same length as modern(), so the expected Replace can
    // happen without changing the file size or the inode.
    next.modernBlock = ModernBlockPageText(DefaultSlotColours());
    PageWriter writer(kNew, next);
    EXPECT_EQ(writer.ApplyStyleToPage(other), PageAction::Replace);
    writer.finish();
    struct stat after {};
    ASSERT_EQ(::stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    // The classic values already equal kNew and stay as they are. Only the modern block now
    // carries the default colours.
    EXPECT_EQ(test::readFile(other), "<head>" + classic() + oldModern() + "</head>");
}

TEST_F(ModernWriterTest, FailuresAreThoseOfTheClassicCommand)
{
    const std::string withColours = "scrollbar-face-color:#abcdef</head>";
    const std::string withHead = "<head></head>";
    const auto first = page("1.htm", withHead);
    const auto readOnlyColours = page("2.htm", withColours);
    const auto readOnlyHead = page("3.htm", withHead);
    const auto last = page("4.htm", withHead);
    ::chmod(readOnlyColours.c_str(), 0444);
    ::chmod(readOnlyHead.c_str(), 0444);

    // One writer handles first and then the read-only page with colours. The read-only page
    // without colours goes through its own writer, and the two failures carry different messages.
    PageWriter writer(kNew, withModern());
    EXPECT_EQ(writer.ApplyStyleToPage(first), PageAction::Insert);
    EXPECT_EQ(errorOf([&] { writer.ApplyStyleToPage(readOnlyColours); }),
              "Cannot open file " + readOnlyColours.native());
    // The expected message is built from the page's own path, so it matches only this file.
    EXPECT_EQ(errorOf([&] { apply(readOnlyHead, withModern()); }), "Cannot create file " + readOnlyHead.native());
    // The page before the failure is complete; the failing pages and the one after are not touched.
    EXPECT_EQ(test::readFile(first), "<head>" + classic() + modern() + "</head>");
    EXPECT_EQ(test::readFile(readOnlyColours), withColours);
    EXPECT_EQ(test::readFile(readOnlyHead), withHead);
    // last is never given to a writer, and it is still expected to hold its original content.
    EXPECT_EQ(test::readFile(last), withHead);
}

// Each content goes into two files, applied once as a dry run and once for real. The actions must
// be equal, and the dry file must keep its bytes.
TEST_F(ModernWriterTest, DryRunDecidesTheSameAndWritesNothing)
{
    const std::string contents[] = {"<head></head>", "<head>" + oldModern() + "</head>",
                                    "scrollbar-arrow-color:#123456</head>", "<p>no head</p>"};
    for (const std::string& content : contents) {
        const auto real = page("real.htm", content);
        const auto dry = page("dry.htm", content);
        // The two calls work on different files, so the order in which they are evaluated does not
        // affect the result.
        EXPECT_EQ(apply(dry, withModern(true)), apply(real, withModern())) << content;
        EXPECT_EQ(test::readFile(dry), content);
    }
}

TEST_F(ModernWriterTest, FolderWalkGivesEveryPageOneBlock)
{
    const auto a = page("top.htm", "<head></head>");
    const auto b = page("sub/deeper/page.HTML", "<head>" + oldModern() + "</head>");
    const auto c = page("sub/colours.html", "scrollbar-face-color:#abcdef;</HEAD>");
    const auto skipped = page("sub/notes.txt", "<head></head>");
    PageWriter writer(kNew, withModern());
    writer.ApplyStyleToFolder(dir.path());
    writer.finish();
    for (const auto& p : {a, b, c}) {
        const std::string content = test::readFile(p);
        ASSERT_EQ(FindModernBlocks(content).size(), 1u) << p;
        EXPECT_NE(content.find(modern()), std::string::npos) << p;
        // A face value of #111111 shows that the classic colours were also written during the
        // walk.
        EXPECT_EQ(ReadColorsFromPage(p)[kFace - 1], "#111111") << p;
    }
    EXPECT_EQ(test::readFile(skipped), "<head></head>");
}
