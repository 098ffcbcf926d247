// A temporary folder for one test, removed with everything in it afterwards, and small
// helpers to write and read files as bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vantelle::test {

class TempDir {
public:
    // mkdtemp replaces the X's in the buffer itself and creates the folder, so the finished
    // pattern is the folder's path.
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantelle-test-XXXXXX").native();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Errors go into ec, so the destructor neither throws nor stops at the first entry it cannot
    // handle.
    ~TempDir()
    {
        std::error_code ec;
        // Read-only entries must not stop the clean-up.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink())
                ::chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
        // Runs after every entry has been made writable; symlinks are skipped there because chmod
        // acts on a link's target.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Creates missing parent folders and writes in binary, so zero bytes and "\r\n" reach the file
// unchanged.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.native());
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.native());
    // Reads the whole file as raw bytes, keeping line endings as they are.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path fixturePath(const std::string& relative)
{
    // VANTELLE_FIXTURES_DIR must be defined when the tests are built.
    return std::filesystem::path(VANTELLE_FIXTURES_DIR) / relative;
}

} // namespace vantelle::test
