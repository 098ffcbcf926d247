// Opening, reading and safely rewriting page files (POSIX).
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace vantelle {

// An open page, exclusively locked (flock) for as long as the object lives, its whole
// content read once. Opening it "without sharing": a page locked by another holder
// fails to open.
class PageFile {
public:
    // ReadInPieces: opened and locked like Read, but nothing is read until readPiece() asks.
    enum class Mode { Read, ReadWriteIfAllowed, ReadInPieces };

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

    // ReadInPieces: reads the next bytes of the page into `into`, at most `room` of them;
    // 0 at the end of the page. FileError "Cannot open file" on failure.
    std::size_t readPiece(char* into, std::size_t room);

    // Positioned write of `bytes` at `offset`; FileError "Cannot create file" on failure.
    void writeAt(std::size_t offset, std::string_view bytes);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool writable_ = false;
    struct stat status_ {};
    std::string content_;
};

// Closes descriptors on a few helper threads. The last close of a page that a rename has
// replaced frees the page's blocks, and some file systems make the caller wait for that
// (measured on ext4 here: milliseconds a page); on several threads those waits overlap
// instead of adding up. Closing changes nothing else that anyone can observe.
class BackgroundCloser {
public:
    explicit BackgroundCloser(std::size_t threads = 4, std::size_t maxQueued = 64);
    ~BackgroundCloser(); // closes whatever is still queued and joins the threads
    BackgroundCloser(const BackgroundCloser&) = delete;
    BackgroundCloser& operator=(const BackgroundCloser&) = delete;

    // Takes `fd` over; waits while `maxQueued` descriptors are still open, so that a slow
    // file system cannot make us run out of descriptors.
    void close(int fd);
    // Returns once every descriptor handed over so far is closed.
    void drain();

private:
    void run();

    std::size_t threadCount_;
    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable progress_;
    std::deque<int> queue_;
    std::size_t closing_ = 0;
    bool stopping_ = false;
    bool inline_ = false; // no thread could be started: close on the caller's thread
    std::vector<std::thread> threads_;
};

// True when the mode lacks the owner-write bit: read-only whatever the caller's privileges.
bool IsReadOnlyMode(mode_t mode);

// Writes every byte of `data` to `fd`; false on any failure or short write.
bool WriteAll(int fd, std::string_view data);

} // namespace vantelle
