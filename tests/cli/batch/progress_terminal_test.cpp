// The companion's progress line as a user sees it: standard error on a pseudo-terminal. It
// appears for a long command, never wider than the terminal, and is erased before the command
// ends; it never reaches a file, nor a terminal that is also receiving the page lines.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "batch_support.h"

namespace fs = std::filesystem;
using namespace vantelle::batch_test;

namespace {

constexpr int kColumns = 100;
const std::string kErase = "\r\033[K";

enum class Target { Terminal, File, Null };

struct TerminalRun {
    int status = -1;
    std::string terminal; // everything the terminal received
    std::string out;      // standard output when sent to a file
    std::string err;      // standard error when sent to a file
};

// Runs vantelle-cli with its standard error, and standard output, where asked.
TerminalRun runOnTerminal(const std::vector<std::string>& args, Target out, Target err)
{
    TempFolder capture;
    const fs::path outPath = capture.path() / "out";
    const fs::path errPath = capture.path() / "err";
    winsize size {};
    size.ws_row = 24;
    size.ws_col = kColumns;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        throw std::runtime_error("forkpty failed");
    if (pid == 0) {
        auto redirect = [](Target target, const fs::path& file, int fd) {
            if (target == Target::Terminal)
                return true;
            const int to = target == Target::Null ? ::open("/dev/null", O_WRONLY)
                                                  : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            return to >= 0 && ::dup2(to, fd) >= 0;
        };
        if (!redirect(out, outPath, STDOUT_FILENO) || !redirect(err, errPath, STDERR_FILENO))
            ::_exit(127);
        std::string program = VANTELLE_CLI;
        std::vector<std::string> copies(args);
        std::vector<char*> argv{program.data()};
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    TerminalRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            run.terminal.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the child has closed the terminal
    }
    ::close(master);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    if (out == Target::File)
        run.out = ReadBytes(outPath);
    if (err == Target::File)
        run.err = ReadBytes(errPath);
    return run;
}

// The progress texts drawn ("\r" TEXT "\033[K"), in order.
std::vector<std::string> progressTexts(const std::string& terminal)
{
    std::vector<std::string> texts;
    std::size_t at = 0;
    while ((at = terminal.find('\r', at)) != std::string::npos) {
        const std::size_t end = terminal.find("\033[K", at);
        const std::size_t nextLine = terminal.find('\n', at);
        if (end == std::string::npos)
            break;
        if (end > at + 1 && (nextLine == std::string::npos || nextLine > end))
            texts.push_back(terminal.substr(at + 1, end - at - 1));
        at = at + 1;
    }
    return texts;
}

// A tree of `count` pages needing the block, below a folder whose path is longer than the
// terminal is wide.
fs::path makeTree(const fs::path& root, int count)
{
    const fs::path deep = root / "a-folder-with-a-rather-long-name" / "and-another-one-below-it-that-is-long-too" /
                          "so-the-whole-path-is-wider-than-the-terminal";
    for (int i = 0; i < count; ++i)
        WriteBytes(deep / ("page" + std::to_string(i) + ".htm"), "<html><head></head><body></body></html>");
    return deep;
}

struct TerminalCase {
    const char* name;
    int pages;
    bool verbose;
    Target out;
    Target err;
    bool progressShown;
};

std::ostream& operator<<(std::ostream& o, const TerminalCase& c) { return o << c.name; }

class ProgressOnTerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(ProgressOnTerminal, ShownOnlyWhereItBelongs)
{
    const TerminalCase& c = GetParam();
    TempFolder temp;
    makeTree(temp.path(), c.pages);
    std::vector<std::string> args = {"apply-tree"};
    if (c.verbose)
        args.push_back("-v");
    args.push_back(temp.path().native());
    const TerminalRun run = runOnTerminal(args, c.out, c.err);
    EXPECT_EQ(run.status, 0) << run.terminal << run.err;

    const auto texts = progressTexts(run.terminal);
    EXPECT_EQ(!texts.empty(), c.progressShown) << run.terminal.substr(0, 400);
    for (const std::string& text : texts) {
        EXPECT_NE(text.find(" page"), std::string::npos) << text;
        EXPECT_LT(text.size(), static_cast<std::size_t>(kColumns)) << text;
    }
    if (c.progressShown) {
        // Erased last, and nothing drawn after the erasure.
        ASSERT_GE(run.terminal.size(), kErase.size());
        EXPECT_EQ(run.terminal.substr(run.terminal.size() - kErase.size()), kErase);
        EXPECT_NE(texts.front().find("so-the-whole-path-is-wider-than-the-terminal"), std::string::npos);
    }
    if (c.err == Target::File) {
        EXPECT_EQ(run.err, "");
    }
    if (c.verbose) {
        const std::string lines = c.out == Target::File ? run.out : run.terminal;
        std::size_t inserts = 0;
        for (std::size_t at = 0; (at = lines.find("insert ", at)) != std::string::npos; ++at)
            ++inserts;
        EXPECT_EQ(inserts, static_cast<std::size_t>(c.pages));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressOnTerminal,
    ::testing::Values(
        TerminalCase{"long_walk_on_terminal", 450, false, Target::Null, Target::Terminal, true},
        TerminalCase{"standard_error_to_file", 450, false, Target::Terminal, Target::File, false},
        TerminalCase{"page_lines_to_a_file", 450, true, Target::File, Target::Terminal, true},
        TerminalCase{"page_lines_on_the_same_terminal", 450, true, Target::Terminal, Target::Terminal, false},
        TerminalCase{"short_walk", 20, false, Target::Null, Target::Terminal, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure after the line has appeared: the line is erased, then the message stands alone.
TEST(ProgressOnTerminalFailure, ErasedBeforeTheMessage)
{
    TempFolder temp;
    const fs::path deep = makeTree(temp.path(), 350);
    const fs::path locked = temp.path() / "locked.htm";
    WriteBytes(locked, "<html><head></head></html>", 0444);
    std::vector<std::string> args = {"apply"};
    for (int i = 0; i < 350; ++i)
        args.push_back((deep / ("page" + std::to_string(i) + ".htm")).native());
    args.push_back(locked.native());
    const TerminalRun run = runOnTerminal(args, Target::Null, Target::Terminal);
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(progressTexts(run.terminal).empty());
    // The terminal turns "\n" into "\r\n".
    const std::string tail = kErase + "Cannot create file " + locked.native() + ".\r\n";
    ASSERT_GE(run.terminal.size(), tail.size());
    EXPECT_EQ(run.terminal.substr(run.terminal.size() - tail.size()), tail);
}

} // namespace
