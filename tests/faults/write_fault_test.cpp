// A write that fails at every byte offset of a whole-page rewrite (an insertion, or a
// replacement that changes the page's length): the page must end byte for byte as it was,
// no temporary file may stay behind, and the failure must be "Cannot create file <page>".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fault_support.h"
#include "page_oracle.h"
#include "pages/page_writer.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace vantelle;
using test::readFile;
using test::TempDir;
using test::writeFile;

namespace {

const SlotTexts kTexts{"#111111", "#222222", "#333333", "#444444", "#555555", "#666666", "#777777"};

oracle::Texts ToOracle(const SlotTexts& texts)
{
    oracle::Texts out;
    std::copy(texts.begin(), texts.end(), out.begin());
    return out;
}

struct RewriteCase {
    const char* name;
    std::string page;
    bool throughLink; // the page is named through a symbolic link in another folder
};

class WriteFailsAtEveryByte : public testing::TestWithParam<RewriteCase> {};

TEST_P(WriteFailsAtEveryByte, PageStaysWholeAndNothingIsLeft)
{
    const RewriteCase& c = GetParam();
    const oracle::Applied expected = oracle::Apply(c.page, ToOracle(kTexts));
    // Only whole-page rewrites go through a temporary file.
    ASSERT_TRUE(expected.action == oracle::Action::Insert ||
                (expected.action == oracle::Action::Replace && !expected.inPlace));

    TempDir dir;
    const fs::path real = dir / "site/page.htm";
    writeFile(real, c.page);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const fs::path named = c.throughLink ? dir / "links/page.htm" : real;
    if (c.throughLink) {
        fs::create_directories(named.parent_path());
        fs::create_symlink("../site/page.htm", named);
    }
    const std::string message = "Cannot create file " + named.native();

    for (std::size_t limit = 0; limit < expected.page.size(); ++limit) {
        const int outcome =
            faults::RunInChild({static_cast<long>(limit), false}, message, [&] { ApplyStyleToPage(named, kTexts); });
        ASSERT_EQ(outcome, faults::kExpectedError) << "limit " << limit << ": " << faults::OutcomeName(outcome);
        ASSERT_EQ(readFile(real), c.page) << "limit " << limit;
        ASSERT_TRUE(faults::LeftoverTemps(dir.path()).empty()) << "limit " << limit;
        struct stat st {};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        ASSERT_EQ(st.st_mode & 07777, 0640u);
        if (c.throughLink) {
            ASSERT_TRUE(fs::is_symlink(named));
        }
    }
    // With room for every byte, the same child succeeds and writes what the oracle says.
    const int outcome = faults::RunInChild({static_cast<long>(expected.page.size()), false}, "",
                                           [&] { ApplyStyleToPage(named, kTexts); });
    EXPECT_EQ(outcome, faults::kExpectedError) << faults::OutcomeName(outcome);
    EXPECT_EQ(readFile(real), expected.page);
    EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, WriteFailsAtEveryByte,
    testing::Values(RewriteCase{"InsertionCrLf", "<html><head>\r\n<title>t</title>\r\n</HEAD>\r\n<body>x</body>",
                                false},
                    RewriteCase{"InsertionAtStart", "</head>", false},
                    RewriteCase{"InsertionThroughLink", "<head></Head><p>\xD6\xD0\xCE\xC4</p>", true},
                    RewriteCase{"ShortValuesReplaced",
                                "<style>body{scrollbar-face-color:#abc;scrollbar-arrow-color:#1}</style>", false},
                    RewriteCase{"LoneHashAtEnd", "scrollbar-track-color:#000 scrollbar-face-color:#", true}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

TEST(WriteFaults, PagesBeforeTheFailingOneStayDone)
{
    // Two pages through one writer: the first (short) fits under the limit, the second does
    // not. The first is completed before the failure of the second is reported.
    TempDir dir;
    const std::string small = "</head>";
    const std::string large = "<head>" + std::string(600, 'x') + "</head>";
    writeFile(dir / "a.htm", small);
    writeFile(dir / "b.htm", large);
    const std::string expectedSmall = oracle::Apply(small, ToOracle(kTexts)).page;
    const long limit = static_cast<long>(expectedSmall.size()) + 10;
    const int outcome = faults::RunInChild({limit, false}, "Cannot create file " + (dir / "b.htm").native(), [&] {
        PageWriter writer(kTexts);
        writer.ApplyStyleToPage(dir / "a.htm");
        writer.ApplyStyleToPage(dir / "b.htm");
        writer.finish();
    });
    EXPECT_EQ(outcome, faults::kExpectedError) << faults::OutcomeName(outcome);
    EXPECT_EQ(readFile(dir / "a.htm"), expectedSmall);
    EXPECT_EQ(readFile(dir / "b.htm"), large);
    EXPECT_TRUE(faults::LeftoverTemps(dir.path()).empty());
}

} // namespace
