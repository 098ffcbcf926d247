// vantelle-cli: the page engine on the command line, for scripts and batch work.
#include <cstdio>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "cli/arguments.h"
#include "cli/page_report.h"
#include "cli/progress_line.h"
#include "pages/file_error.h"
#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "platform/error_text.h"
#include "style/modern_block.h"

namespace {

using namespace vantelle;
using namespace vantelle::cli;

// Writes raw bytes with no conversion, so GBK text reaches the output unchanged; write errors
// surface only at the final fflush in main.
void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

// Bytes outside 0x21-0x7E, and the backslash, as \xHH: one value per line stays one line.
std::string escaped(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        // Example: a tab (0x09) becomes \x09 and a backslash becomes \x5C, so escapes stay
        // unambiguous; hex holds the four characters plus the terminator.
        if (b < 0x21 || b > 0x7E || b == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The colours were checked when the arguments were read.
SlotColours modernColours(const Arguments& args) { return SlotColoursFromTexts(args.texts).value(); }

// Four outputs: the modern or the classic block, either as the exact page bytes or as lines ended
// with CR LF.
void runCss(const Arguments& args)
{
    if (args.modern) {
        if (args.pageRendering) {
            writeOut(ModernBlockPageText(modernColours(args)));
            return;
        }
        for (const std::string& line : ModernBlockLines(modernColours(args)))
            writeOut(line + "\r\n");
        return;
    }
    if (args.pageRendering) {
        writeOut(StyleBlockPageText(args.texts));
        return;
    }
    for (const std::string& line : StyleBlockLines(args.texts))
        writeOut(line + "\r\n");
}

void runRead(const Arguments& args)
{
    // Values are indexed by slot - 1 and printed in kSlots order, each line led by the slot's
    // option name without its dashes.
    const auto values = ReadColorsFromPage(args.paths.front());
    for (const SlotInfo& info : kSlots)
        writeOut(std::string(info.cliName) + " " + escaped(values[static_cast<std::size_t>(info.slot - 1)]) + "\n");
}

void runApply(const Arguments& args)
{
    // The modern block is rendered once here and handed to the writer, which uses it for every
    // page.
    WriteOptions options{args.dryRun};
    if (args.modern)
        options.modernBlock = ModernBlockPageText(modernColours(args));
    PageWriter writer(args.texts, options);
    const bool printPages = args.dryRun || args.verbose;
    PageReport report(printPages);
    // When a file error ends the command, its destructor erases the line before main() prints the message.
    ProgressLine progress(&report, ProgressLine::WantedOnStandardError(printPages));
    // Each page's result goes through the progress line, which forwards it to the report for
    // printing.
    if (args.command == Command::Apply) {
        for (const auto& page : args.paths)
            progress.pageDone(page, writer.ApplyStyleToPage(page));
    } else {
        const auto& folder = args.paths.front();
        // The folder is checked up front, so a missing path or a plain file ends the command with
        // a file error before any walk starts.
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            ThrowCannotOpenFolder(folder);
        writer.ApplyStyleToFolder(folder, &progress);
    }
    // The writer finishes before the line is erased; erasing happens here on success and in the
    // destructor when an exception leaves.
    writer.finish();
    progress.clear();
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    try {
        args = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        // Usage errors exit with 2, naming the problem and repeating the usage line.
        std::fprintf(stderr, "vantelle-cli: %s\n%s\nTry 'vantelle-cli --help' for more.\n", e.what(), kUsageLine);
        return 2;
    }
    try {
        switch (args.command) {
        case Command::Help:
            std::fputs(kHelpText, stdout);
            break;
        case Command::Version:
            std::printf("vantelle-cli %s\n", VANTELLE_VERSION);
            break;
        case Command::Css:
            runCss(args);
            break;
        case Command::Read:
            runRead(args);
            break;
        case Command::Apply:
        case Command::ApplyTree:
            runApply(args);
            break;
        }
    } catch (const FileError& e) {
        // Standard output is flushed first, so page lines already produced appear before the error
        // message.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", ErrorDisplayText(e.what()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "vantelle-cli: %s\n", e.what());
        return 1;
    }
    // A failing flush, such as on a full disk or a closed pipe, still turns into exit status 1.
    if (std::fflush(stdout) != 0)
        return 1;
    return 0;
}
