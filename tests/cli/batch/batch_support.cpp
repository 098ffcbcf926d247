/*
 * Helpers for tests that run the command-line program as a child process and check what it did to
 * the file system. RunCli forks, sends the child's standard output and error into files in a
 * private temporary folder, executes VANTELLE_CLI with the given arguments, and returns the exit
 * status and both texts. RecordTree takes a snapshot of every entry under a folder, and
 * DescribeDifferences compares two snapshots, so a test can record a tree before and after a run
 * and read any change as text. TempFolder gives each test a fresh folder that is removed with
 * everything in it.
 */
#include "batch_support.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vantelle::batch_test {

// TMPDIR is used unless it is unset or empty, in which case /tmp is used; mkdtemp replaces the six
// X's in place and creates the folder.
TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vantelle-batch-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind silently.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.native());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes, mode_t mode)
{
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + file.native());
    }
    // chmod after the stream has closed sets the mode exactly, whatever the umask did when the
    // file was created.
    if (::chmod(file.c_str(), mode) != 0)
        throw std::runtime_error("cannot chmod " + file.native());
}

RunResult RunCli(const std::vector<std::string>& args)
{
    TempFolder capture;
    const fs::path outPath = capture.path() / "out";
    const fs::path errPath = capture.path() / "err";
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        std::vector<char*> argv;
        std::string program = VANTELLE_CLI;
        argv.push_back(program.data());
        // execv needs non-const char pointers, so it gets pointers into copies of the arguments.
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    // Retried when a signal interrupts the wait.
    while (::waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    RunResult result;
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
}

bool operator==(const EntryRecord& a, const EntryRecord& b)
{
    // Timestamps are compared to the nanosecond, so a file that is rewritten with the same bytes,
    // or only has its mode changed, still counts as changed.
    return a.mode == b.mode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec && a.bytes == b.bytes;
}

TreeRecord RecordTree(const fs::path& root)
{
    TreeRecord record;
    auto note = [&](const fs::path& path) {
        // lstat records a symbolic link itself, not what it points to.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            throw std::runtime_error("cannot stat " + path.native());
        EntryRecord entry;
        entry.mode = st.st_mode;
        entry.size = st.st_size;
        entry.modified = st.st_mtim;
        entry.changed = st.st_ctim;
        if (S_ISREG(st.st_mode))
            entry.bytes = ReadBytes(path);
        // The root is recorded under fs::relative(root, root), which is ".".
        record[fs::relative(path, root).native()] = entry;
    };
    note(root);
    for (const auto& e : fs::recursive_directory_iterator(root))
        note(e.path());
    return record;
}

std::string DescribeDifferences(const TreeRecord& before, const TreeRecord& after)
{
    std::ostringstream text;
    for (const auto& [path, entry] : before) {
        const auto it = after.find(path);
        if (it == after.end())
            text << "gone: " << path << "\n";
        else if (!(it->second == entry))
            text << "changed: " << path << "\n";
    }
    for (const auto& [path, entry] : after)
        if (before.find(path) == before.end())
            text << "new: " << path << "\n";
    // An empty string means the two snapshots match.
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline: "a\n\nb\n" gives {"a", "", "b"}, and empty text gives no lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace vantelle::batch_test
