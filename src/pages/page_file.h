// Opening, reading and safely rewriting page files (POSIX).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace vantelle {

// An open page, exclusively locked (flock) for as long as the object lives, its whole
// content read once. Opening it "without sharing": a page locked by another holder
// fails to open.
class PageFile {
public:
    enum class Mode { Read, ReadWriteIfAllowed };

    // Throws FileError "Cannot open file" for a page that is missing, locked, unreadable
    // or not a regular file.
    PageFile(const std::filesystem::path& path, Mode mode);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string& content() { return content_; }
    const struct stat& status() const { return status_; }

    // Opened for writing: the mode has the owner-write bit and the system let us open it so.
    bool writable() const { return writable_; }

    // Positioned write of `bytes` at `offset`; FileError "Cannot create file" on failure.
    void writeAt(std::size_t offset, std::string_view bytes);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool writable_ = false;
    struct stat status_ {};
    std::string content_;
};

// True when the mode lacks the owner-write bit: read-only whatever the caller's privileges.
bool IsReadOnlyMode(mode_t mode);

// Writes every byte of `data` to `fd`; false on any failure or short write.
bool WriteAll(int fd, std::string_view data);

} // namespace vantelle
