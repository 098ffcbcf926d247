// The companion's --modern option: what it prints, what it writes, what it refuses.
#include <gtest/gtest.h>

#include "pages/page_reader.h"
#include "style/modern_block.h"
#include "style/style_block.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using namespace vantelle;
using vantelle::test::runProcess;

namespace {

// Runs the companion binary at the path the build passes in as VANTELLE_CLI, and returns its exit
// status, standard output and standard error as runProcess captures them.
vantelle::test::ProcessResult cli(const std::vector<std::string>& args)
{
    return runProcess(VANTELLE_CLI, args);
}

// These are the colours the companion should build from kColourOptions. Face and arrow come from
// the options; the other five must equal the default slot colours, because the apply test pairs
// kColours with DefaultSlotTexts() changed only in face and arrow.
const SlotColours kColours{Rgb{0xAB, 0xCD, 0xEF}, Rgb{0x01, 0x02, 0x03}, Rgb{0xFF, 0xFF, 0xFF},
                           Rgb{0xC0, 0xC0, 0xC0}, Rgb{0x80, 0x80, 0x80}, Rgb{0, 0, 0}, Rgb{0xE0, 0xE0, 0xE0}};
// Both option forms are used, a separate value and "=value", and the face digits are lower case.
const std::vector<std::string> kColourOptions{"--face", "#abcdef", "--arrow=#010203"};

} // namespace

TEST(CliModern, CssPrintsTheBlockAsLinesOrAsPageBytes)
{
    std::vector<std::string> args{"css", "--modern"};
    args.insert(args.end(), kColourOptions.begin(), kColourOptions.end());
    const auto lines = cli(args);
    ASSERT_EQ(lines.status, 0) << lines.err;
    std::string expected;
    for (const auto& line : ModernBlockLines(kColours))
        expected += line + "\r\n";
    // In line mode every line, the last included, ends in CR LF.
    EXPECT_EQ(lines.out, expected);
    // Lower-case digits come out upper case: the block is built from the components.
    EXPECT_NE(lines.out.find("background-color:#ABCDEF"), std::string::npos);

    // Adding --page switches the same colours to the page bytes, which end at the closing tag with
    // no CR LF after it.
    args.push_back("--page");
    const auto page = cli(args);
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out, ModernBlockPageText(kColours));
}

TEST(CliModern, RefusesColoursThatAreNotHashAndSixHexDigits)
{
    // Every command is tried with every bad track value. The apply commands also need a path, so
    // one that does not exist is passed. The check on the error text makes sure that status 2
    // comes from the colour rule and not from the file.
    for (const std::string command : {"css", "apply", "apply-tree"}) {
        // The bad values are a colour name, three digits, seven digits, empty text, and six
        // characters that are not hex digits.
        for (const std::string value : {"red", "#abc", "#abcdefa", "", "#GGGGGG"}) {
            std::vector<std::string> args{command, "--modern", "--track", value};
            if (command != "css")
                args.push_back("/nonexistent/x.htm");
            const auto r = cli(args);
            EXPECT_EQ(r.status, 2) << command << " " << value;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("--modern needs every colour as # and six hexadecimal digits"), std::string::npos)
                << r.err;
        }
    }
    // Without --modern the same text is taken verbatim, as before.
    EXPECT_EQ(cli({"css", "--track", "red"}).status, 0);
    // --modern belongs to the commands that take colours only.
    EXPECT_EQ(cli({"read", "--modern", "/nonexistent/x.htm"}).status, 2);
}

TEST(CliModern, ApplyAndApplyTreeWriteTheBlockBesideTheClassicOne)
{
    vantelle::test::TempDir dir;
    const auto single = dir / "one.htm";
    const auto inTree = dir / "tree/sub/two.html";
    vantelle::test::writeFile(single, "<head></head>");
    vantelle::test::writeFile(inTree, "<head></head>");
    SlotTexts texts = DefaultSlotTexts();
    texts[kFace - 1] = "#abcdef";
    texts[kArrow - 1] = "#010203";
    // Inside the existing head, the classic block comes first and the modern block follows it
    // directly.
    const std::string expected = "<head>" + StyleBlockPageText(texts) + ModernBlockPageText(kColours) + "</head>";

    std::vector<std::string> apply{"apply", "--modern", single.native()};
    // The colour options go right after the command name, ahead of --modern and the path.
    apply.insert(apply.begin() + 1, kColourOptions.begin(), kColourOptions.end());
    const auto r = cli(apply);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(vantelle::test::readFile(single), expected);

    std::vector<std::string> tree{"apply-tree", "--modern", (dir / "tree").native()};
    tree.insert(tree.begin() + 1, kColourOptions.begin(), kColourOptions.end());
    const auto t = cli(tree);
    EXPECT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(vantelle::test::readFile(inTree), expected);

    // Without --modern the classic command leaves the modern block as it stands.
    const auto again = cli({"apply", "--face", "#123456", single.native()});
    // The classic face changes to the new value, but the modern block must still hold kColours
    // byte for byte.
    EXPECT_EQ(again.status, 0) << again.err;
    const std::string after = vantelle::test::readFile(single);
    EXPECT_NE(after.find(ModernBlockPageText(kColours)), std::string::npos);
    EXPECT_EQ(ReadColorsFromPage(single)[kFace - 1], "#123456");
}
