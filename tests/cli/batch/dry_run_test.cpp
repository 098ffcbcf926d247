// The companion's dry run (-n) against a real run with page lines (-v) on the same tree: the
// same lines in the same order, the same failure and exit status, and nothing at all written
// by the dry run. The real run's lines are then checked against what it did to each page.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_support.h"

namespace fs = std::filesystem;
using namespace vantelle::batch_test;

namespace {

// Pages as bytes. Colour options used with them: --face #336699 --arrow #ABCDEF.
const std::string kNeedsBlock = "<html><head><title>a</title></HEAD><body>a</body></html>\n";
const std::string kNeedsBlockLower = "<HTML><Head>\r\n<meta x></head>\r\n<p>b</html>";
const std::string kNoHeadEnd = "<html><body>no end of head here</body></html>";
const std::string kColoured =
    "<html><head><style>body{scrollbar-face-color:#123456;scrollbar-arrow-color:#654321}</style></head></html>";
const std::string kColouredAfter =
    "<html><head><style>body{scrollbar-face-color:#336699;scrollbar-arrow-color:#ABCDEF}</style></head></html>";
const std::string kColouredDefaultsAfter =
    "<html><head><style>body{scrollbar-face-color:#C0C0C0;scrollbar-arrow-color:#000000}</style></head></html>";
const std::vector<std::string> kColours = {"--face", "#336699", "--arrow", "#ABCDEF"};
// The same, with the block for today's browsers written beside the classic one.
const std::vector<std::string> kColoursModern = {"--face", "#336699", "--arrow", "#ABCDEF", "--modern"};

struct FileSpec {
    std::string path;   // relative to the case's folder
    std::string bytes;
    mode_t mode = 0644;
    std::string action; // what a run does to it: "insert", "replace", "unchanged"; "" not a page
    std::string after;  // a replaced page's bytes after the real run
};

struct BatchCase {
    const char* name;
    std::vector<FileSpec> files;
    std::vector<std::string> colours;
    std::string tree;               // apply-tree on this folder, or
    std::vector<std::string> pages; // apply on these pages, in this order
    std::string failingPage;        // "" when the command succeeds
    std::string message;            // the failure's message, without path and full stop
};

std::ostream& operator<<(std::ostream& out, const BatchCase& c) { return out << c.name; }

const BatchCase kCases[] = {
    {"mixed_tree",
     {
         {"site/index.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/About.HTML", kColoured, 0644, "replace", kColouredAfter},
         {"site/news/old.Htm", kNoHeadEnd, 0644, "unchanged", ""},
         {"site/news/deeper/page.html", kNeedsBlockLower, 0600, "insert", ""},
         {"site/news/deeper/second.htm", kColoured, 0644, "replace", kColouredAfter},
         {"site/notes.txt", kNeedsBlock, 0644, "", ""},
         {"site/index.htm.bak", kNeedsBlock, 0644, "", ""},
         {"site/page.shtml", kNeedsBlock, 0644, "", ""},
         {"site/folder.htm/inner.html", kNeedsBlock, 0644, "insert", ""},
     },
     kColours, "site", {}, "", ""},
    {"tree_with_read_only_page_needing_the_block",
     {
         {"site/a.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/b.htm", kColoured, 0644, "replace", kColouredAfter},
         {"site/c.html", kNeedsBlockLower, 0644, "insert", ""},
         {"site/sub/d.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/locked.htm", kNeedsBlock, 0444, "insert", ""},
         {"site/sub/e.htm", kColoured, 0644, "replace", kColouredAfter},
         {"site/f.htm", kNeedsBlock, 0644, "insert", ""},
     },
     kColours, "site", {}, "site/locked.htm", "Cannot create file"},
    {"tree_with_read_only_page_carrying_colours",
     {
         {"site/a.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/locked.htm", kColoured, 0444, "replace", kColouredAfter},
         {"site/b.htm", kColoured, 0644, "replace", kColouredAfter},
         {"site/sub/c.htm", kNeedsBlock, 0644, "insert", ""},
     },
     kColours, "site", {}, "site/locked.htm", "Cannot open file"},
    {"tree_with_read_only_page_without_head_end",
     {
         {"site/a.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/locked.htm", kNoHeadEnd, 0444, "unchanged", ""},
         {"site/b.htm", kColoured, 0644, "replace", kColouredDefaultsAfter},
     },
     {}, "site", {}, "", ""},
    {"pages_in_given_order_stop_at_read_only_page",
     {
         {"x/a.htm", kNeedsBlock, 0644, "insert", ""},
         {"y/b.html", kColoured, 0644, "replace", kColouredAfter},
         {"x/locked.htm", kNeedsBlock, 0444, "insert", ""},
         {"x/c.htm", kNeedsBlock, 0644, "insert", ""},
     },
     kColours, "", {"y/b.html", "x/a.htm", "x/locked.htm", "x/c.htm"}, "x/locked.htm", "Cannot create file"},
    {"pages_in_given_order_stop_at_missing_page",
     {
         {"a.htm", kNeedsBlock, 0644, "insert", ""},
         {"c.htm", kColoured, 0644, "replace", kColouredDefaultsAfter},
     },
     {}, "", {"a.htm", "missing.htm", "c.htm"}, "missing.htm", "Cannot open file"},
    {"modern_tree",
     {
         {"site/index.htm", kNeedsBlock, 0644, "insert", ""},
         {"site/About.HTML", kColoured, 0644, "replace", kColouredAfter},
         {"site/news/old.Htm", kNoHeadEnd, 0644, "unchanged", ""},
         {"site/news/deeper/page.html", kNeedsBlockLower, 0600, "insert", ""},
     },
     kColoursModern, "site", {}, "", ""},
    {"modern_pages_stop_at_read_only_page_carrying_colours",
     {
         {"a.htm", kNeedsBlock, 0644, "insert", ""},
         {"b.htm", kColoured, 0644, "replace", kColouredAfter},
         {"locked.htm", kColoured, 0444, "replace", kColouredAfter},
         {"c.htm", kNeedsBlock, 0644, "insert", ""},
     },
     kColoursModern, "", {"b.htm", "a.htm", "locked.htm", "c.htm"}, "locked.htm", "Cannot open file"},
    {"pages_in_given_order_all_treated",
     {
         {"c.htm", kColoured, 0644, "replace", kColouredDefaultsAfter},
         {"a.htm", kNoHeadEnd, 0644, "unchanged", ""},
         {"b.htm", kNeedsBlockLower, 0644, "insert", ""},
     },
     {}, "", {"c.htm", "a.htm", "b.htm"}, "", ""},
};

std::vector<std::string> commandFor(const BatchCase& c, const fs::path& root, const std::string& mode)
{
    std::vector<std::string> args = {c.tree.empty() ? "apply" : "apply-tree", mode};
    args.insert(args.end(), c.colours.begin(), c.colours.end());
    args.push_back("--");
    if (!c.tree.empty())
        args.push_back((root / c.tree).native());
    for (const std::string& page : c.pages)
        args.push_back((root / page).native());
    return args;
}

// Position of the first "</head>" in any letter case.
std::size_t headEnd(const std::string& page)
{
    std::string upper = page;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; });
    return upper.find("</HEAD>");
}

class DryRunMatchesRealRun : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DryRunMatchesRealRun, SameLinesSameFailureNothingWritten)
{
    const BatchCase& c = GetParam();
    TempFolder temp;
    const fs::path root = temp.path();
    std::map<std::string, const FileSpec*> byPath; // absolute path -> spec
    for (const FileSpec& f : c.files) {
        WriteBytes(root / f.path, f.bytes, f.mode);
        byPath[(root / f.path).native()] = &f;
    }
    // The blocks a real run writes, as the companion renders them for these colours.
    std::vector<std::string> css = {"css", "--page"};
    for (const std::string& option : c.colours)
        if (option != "--modern")
            css.push_back(option);
    const std::string block = RunCli(css).out;
    ASSERT_FALSE(block.empty());
    std::string modern;
    if (std::find(c.colours.begin(), c.colours.end(), "--modern") != c.colours.end()) {
        css.push_back("--modern");
        modern = RunCli(css).out;
        ASSERT_FALSE(modern.empty());
    }

    const TreeRecord before = RecordTree(root);
    const RunResult dry = RunCli(commandFor(c, root, "--dry-run"));
    EXPECT_EQ(DescribeDifferences(before, RecordTree(root)), "") << "the dry run changed the tree";

    const RunResult real = RunCli(commandFor(c, root, "--verbose"));
    EXPECT_EQ(dry.out, real.out);
    EXPECT_EQ(dry.err, real.err);
    EXPECT_EQ(dry.status, real.status);

    const std::string expectedErr =
        c.failingPage.empty() ? "" : c.message + " " + (root / c.failingPage).native() + ".\n";
    EXPECT_EQ(real.err, expectedErr);
    EXPECT_EQ(real.status, c.failingPage.empty() ? 0 : 1);

    // Every line names a page once, with the action that page calls for.
    std::vector<std::string> named;
    for (const std::string& line : Lines(real.out)) {
        const auto space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const std::string action = line.substr(0, space);
        const std::string path = line.substr(space + 1);
        const auto it = byPath.find(path);
        ASSERT_NE(it, byPath.end()) << "not a page of the case: " << line;
        EXPECT_EQ(action, it->second->action) << path;
        EXPECT_EQ(std::count(named.begin(), named.end(), path), 0) << "named twice: " << path;
        EXPECT_NE(path, (root / c.failingPage).native()) << "the failing page is reported as done";
        named.push_back(path);
    }

    if (c.tree.empty()) {
        // Pages named one by one: exactly those before the failure, in the order given.
        std::vector<std::string> expected;
        for (const std::string& page : c.pages) {
            if (page == c.failingPage)
                break;
            expected.push_back((root / page).native());
        }
        EXPECT_EQ(named, expected);
    } else if (c.failingPage.empty()) {
        std::set<std::string> pages;
        for (const FileSpec& f : c.files)
            if (!f.action.empty())
                pages.insert((root / f.path).native());
        EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), pages);
    }

    // What the real run did agrees with its lines; pages it did not name are untouched.
    for (const FileSpec& f : c.files) {
        const fs::path path = root / f.path;
        const std::string now = ReadBytes(path);
        const bool wasNamed = std::find(named.begin(), named.end(), path.native()) != named.end();
        if (!wasNamed || f.action == "unchanged") {
            EXPECT_EQ(now, f.bytes) << path;
        } else if (f.action == "insert") {
            const std::size_t at = headEnd(f.bytes);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(now, f.bytes.substr(0, at) + block + modern + f.bytes.substr(at)) << path;
        } else {
            // A page with colours that has no modern block yet gets it in front of "</head>".
            std::string expected = f.after;
            expected.insert(headEnd(expected), modern);
            EXPECT_EQ(now, expected) << path;
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, f.mode) << path;
    }
    if (!c.failingPage.empty() && !c.tree.empty()) {
        const auto pages = std::count_if(c.files.begin(), c.files.end(),
                                         [](const FileSpec& f) { return !f.action.empty(); });
        EXPECT_LT(named.size(), static_cast<std::size_t>(pages));
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DryRunMatchesRealRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The real run without -v prints nothing; its changes are those the dry run announced.
TEST(QuietRealRun, PrintsNothingAndDoesWhatTheDryRunAnnounced)
{
    TempFolder temp;
    WriteBytes(temp.path() / "t/a.htm", kNeedsBlock);
    WriteBytes(temp.path() / "t/b.htm", kColoured);
    const std::string tree = (temp.path() / "t").native();
    const RunResult dry = RunCli({"apply-tree", "-n", tree});
    ASSERT_EQ(dry.status, 0) << dry.err;
    std::set<std::string> announced;
    for (const std::string& line : Lines(dry.out))
        announced.insert(line);
    EXPECT_EQ(announced, (std::set<std::string>{"insert " + tree + "/a.htm", "replace " + tree + "/b.htm"}));

    const RunResult real = RunCli({"apply-tree", tree});
    EXPECT_EQ(real.status, 0);
    EXPECT_EQ(real.out, "");
    EXPECT_EQ(real.err, "");
    EXPECT_EQ(ReadBytes(temp.path() / "t/b.htm"), kColouredDefaultsAfter);
    EXPECT_NE(ReadBytes(temp.path() / "t/a.htm"), kNeedsBlock);
}

} // namespace
