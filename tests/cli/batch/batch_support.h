// Helpers of the companion's batch tests: throwaway folders, page trees, running the
// companion with its output captured, and a record of every file's bytes and times.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace vantelle::batch_test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
// Creates the parent folders too; `mode` is set after writing.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes, mode_t mode = 0644);

struct RunResult {
    int status = -1; // exit status, or -1 if the process did not exit normally
    std::string out;
    std::string err;
};

// Runs vantelle-cli with `args`, standard output and error captured separately.
RunResult RunCli(const std::vector<std::string>& args);

// One entry of a tree as the file system shows it, without the access time (reading a page
// is allowed to change that).
struct EntryRecord {
    mode_t mode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};
    std::string bytes; // files only
};
bool operator==(const EntryRecord& a, const EntryRecord& b);

using TreeRecord = std::map<std::string, EntryRecord>; // by path relative to the root

TreeRecord RecordTree(const std::filesystem::path& root);

// The paths where two records differ, for a readable failure message.
std::string DescribeDifferences(const TreeRecord& before, const TreeRecord& after);

// Splits standard output into its lines (without their line ends).
std::vector<std::string> Lines(const std::string& text);

} // namespace vantelle::batch_test
