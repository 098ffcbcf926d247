// The companion's interface, as scripts see it: bytes on standard output, messages on
// standard error, exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/run_process.h"
#include "support/temp_dir.h"

using vantelle::test::readFile;
using vantelle::test::runProcess;
using vantelle::test::TempDir;
using vantelle::test::writeFile;

namespace {

// Runs the built program, whose path is the VANTELLE_CLI macro, with these arguments in the given
// working folder. The result carries exit status, standard output and standard error, which every
// test compares byte for byte.
vantelle::test::ProcessResult cli(const std::vector<std::string>& args, const std::filesystem::path& cwd = {})
{
    return runProcess(VANTELLE_CLI, args, cwd);
}

// The exact output of "css" with no options: CRLF line ends, one declaration per line, and a CRLF
// after the closing tag. The page rendering in the next test joins the first two declarations and
// has no final CRLF.
const std::string kDefaultMemo = "<Style type=\"text/css\">\r\n<!--\r\nBody {\r\n"
                                 "scrollbar-face-color:#C0C0C0;\r\n"
                                 "scrollbar-highlight-color:#FFFFFF;\r\n"
                                 "scrollbar-3dlight-color:#C0C0C0;\r\n"
                                 "scrollbar-darkshadow-color:#000000;\r\n"
                                 "scrollbar-Shadow-color:#808080;\r\n"
                                 "scrollbar-arrow-color:#000000;\r\n"
                                 "scrollbar-track-color:#E0E0E0;\r\n"
                                 "}\r\n-->\r\n</Style>\r\n";

} // namespace

TEST(Cli, CssPrintsTheMemoRenderingWithDefaults)
{
    const auto r = cli({"css"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kDefaultMemo);
    // The length check pins the constant as well, so an edit to kDefaultMemo itself is caught.
    EXPECT_EQ(r.out.size(), 292u);
    EXPECT_EQ(r.err, "");
}

// Options take their value either as the next argument or after "=", and values are copied without
// checks: an empty string, a short "#1", a colour word, even "-x", which is consumed as the value
// of --track. The non-ASCII argument comes out as the different bytes noted below.
TEST(Cli, CssPageRenderingTakesEveryColourOptionVerbatim)
{
    const auto r = cli({"css", "--page", "--face", "#abcdef", "--arrow=red", "--highlight", "", "--3dlight",
                        "#1", "--shadow", "#222222", "--darkshadow", "\xE7\xBA\xA2", "--track", "-x"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string expected = "<Style type=\"text/css\">\r\n<!--\r\nBody {\r\n"
                                 "scrollbar-face-color:#abcdef;scrollbar-highlight-color:;\r\n"
                                 "scrollbar-3dlight-color:#1;\r\n"
                                 "scrollbar-darkshadow-color:\xBA\xEC;\r\n" // "红" in GBK
                                 "scrollbar-Shadow-color:#222222;\r\n"
                                 "scrollbar-arrow-color:red;\r\n"
                                 "scrollbar-track-color:-x;\r\n"
                                 "}\r\n-->\r\n</Style>";
    EXPECT_EQ(r.out, expected);
}

TEST(Cli, ReadPrintsSevenEscapedLines)
{
    TempDir dir;
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero byte inside the string. The face value stops at that
    // zero byte, and the track value is cut short by the end of the page.
    writeFile(dir / "p.htm", "scrollbar-face-color:#a\\b\0c;scrollbar-track-color:#\xBA\xEC 1"s);
    const auto r = cli({"read", "p.htm"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Lines come in the fixed order face, arrow, highlight, 3dlight, shadow, darkshadow, track. A
    // slot that is not found prints "#000000". A backslash, a blank and bytes above the ASCII
    // range are written as \xHH.
    EXPECT_EQ(r.out, "face #a\\x5Cb\n"
                     "arrow #000000\n"
                     "highlight #000000\n"
                     "3dlight #000000\n"
                     "shadow #000000\n"
                     "darkshadow #000000\n"
                     "track #\\xBA\\xEC\\x201\n");
}

TEST(Cli, ReadsARealPageWithALoneHash)
{
    const auto r = cli({"read", vantelle::test::fixturePath("real-pages/r1_phpbb2_forum_index.html")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The lone "#" after the highlight name takes the next seven bytes as they stand: a semicolon,
    // a line feed, a tab and the start of the next name, shown escaped.
    EXPECT_EQ(r.out, "face #DFDFB9\narrow #1F4059\nhighlight #;\\x0A\\x09scr\n3dlight #EAE8CF\n"
                     "shadow #DFDFB9\ndarkshadow #DFDFB9\ntrack #EAE8CF\n");
}

// Pages are handled in argument order, and the first failure ends the run with status 1. a.htm is
// written, ro.htm fails, and b.htm is never reached.
TEST(Cli, ApplyWritesPagesInOrderAndStopsAtTheFirstFailure)
{
    TempDir dir;
    writeFile(dir / "a.htm", "<head></head>");
    writeFile(dir / "b.htm", "<head></head>");
    writeFile(dir / "ro.htm", "scrollbar-face-color:#123456");
    ::chmod((dir / "ro.htm").c_str(), 0444);
    const auto r = cli({"apply", "--face", "#0000FF", "a.htm", "ro.htm", "b.htm"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Relative paths are named in full, with the error display's full stop.
    EXPECT_EQ(r.err, "Cannot open file " + (dir / "ro.htm").native() + ".\n");
    // a.htm has a head end and no colours, so it gets an inserted block carrying the face colour
    // given on the command line.
    EXPECT_NE(readFile(dir / "a.htm").find("scrollbar-face-color:#0000FF;"), std::string::npos);
    EXPECT_EQ(readFile(dir / "b.htm"), "<head></head>");
}

TEST(Cli, ApplyTreeWalksAFolderAndRefusesAnythingElse)
{
    TempDir dir;
    writeFile(dir / "site/sub/a.html", "<head></head>");
    writeFile(dir / "site/b.txt", "<head></head>");
    // With no colour options the default colours are applied. Only .htm and .html files are
    // treated, so b.txt keeps its content.
    auto r = cli({"apply-tree", "site"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_NE(readFile(dir / "site/sub/a.html").find("<Style"), std::string::npos);
    EXPECT_EQ(readFile(dir / "site/b.txt"), "<head></head>");

    // A file and a missing path are both refused with status 1, and the message names the path in
    // full.
    for (const std::string notFolder : {"site/b.txt", "nowhere"}) {
        r = cli({"apply-tree", notFolder}, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Cannot open folder " + (dir / notFolder).native() + ".\n");
    }
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    // Each case is a usage error: missing or extra operands, an option without its value, an
    // unknown option or command, a colour option given to read, or a file given to css. Each must
    // exit with 2, print the usage text on standard error and print nothing on standard output.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"apply"},
        {"apply", "--face"},
        {"read"},
        {"read", "a.htm", "b.htm"},
        {"apply-tree"},
        {"apply-tree", "a", "b"},
        {"css", "page.htm"},
        {"css", "--bogus"},
        {"read", "--face", "#000000", "a.htm"},
        {"frobnicate"},
    };
    for (const auto& args : cases) {
        const auto r = cli(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: vantelle-cli"), std::string::npos) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
    }
}

TEST(Cli, HelpAndVersion)
{
    auto r = cli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("apply-tree"), std::string::npos);
    r = cli({"--version"});
    EXPECT_EQ(r.status, 0);
    // rfind from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(r.out.rfind("vantelle-cli ", 0), 0u);
}
