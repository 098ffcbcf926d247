/*
 * Opens pages under an exclusive, non-blocking flock, reads each one whole or in caller-sized
 * pieces, writes at given offsets, and closes descriptors on helper threads. The PageFile
 * constructor picks read-write only when the page's mode has the owner-write bit and that open
 * succeeds; otherwise it opens read-only. It then locks the page, checks that it is a regular file
 * and reads it. readPiece and writeAt retry on EINTR and throw FileError on any other failure.
 * BackgroundCloser starts its threads on the first close, caps how many descriptors wait in its
 * queue, and drain() waits until none is queued or being closed.
 */
#include "pages/page_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "pages/file_error.h"

namespace vantelle {

bool IsReadOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a zero return
// counts as failure, which keeps the loop from spinning forever.
bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

namespace {

int openPage(const std::filesystem::path& path, int access)
{
    // O_NONBLOCK: a FIFO named like a page must not hang the command; it is refused below.
    int fd;
    do
        fd = ::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

PageFile::PageFile(const std::filesystem::path& path, Mode mode) : path_(path)
{
    if (mode == Mode::ReadWriteIfAllowed) {
        struct stat st {};
        // A page whose mode lacks the owner-write bit is never tried read-write; if the read-write
        // open fails, the read-only open below still runs.
        if (::stat(path.c_str(), &st) == 0 && !IsReadOnlyMode(st.st_mode)) {
            fd_ = openPage(path, O_RDWR);
            writable_ = fd_ >= 0;
        }
    }
    if (fd_ < 0)
        fd_ = openPage(path, O_RDONLY);
    if (fd_ < 0)
        ThrowCannotOpen(path);
    // The descriptor is closed before the throw because a destructor does not run for a
    // constructor that throws.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &status_) != 0 || !S_ISREG(status_.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        ThrowCannotOpen(path);
    }
    // The mode of the opened file decides, since it can differ from the stat taken before the
    // open.
    if (IsReadOnlyMode(status_.st_mode))
        writable_ = false;

    if (mode == Mode::ReadInPieces)
        return;

    // One read of the whole page: the scans run over memory, never byte by byte on the file.
    content_.resize(static_cast<std::size_t>(status_.st_size));
    std::size_t done = 0;
    // Example: st_size is 100 and the page has grown by 50. The reads fill content_ up to byte
    // 100, the next read lands in tail and its 50 bytes are appended, and then a zero read ends
    // the loop.
    char tail[65536]; // for a page that grew since fstat, without reallocating a large buffer early
    while (true) {
        const bool intoContent = done < content_.size();
        char* target = intoContent ? content_.data() + done : tail;
        const std::size_t room = intoContent ? content_.size() - done : sizeof tail;
        const ssize_t n = ::read(fd_, target, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd_);
            fd_ = -1;
            ThrowCannotOpen(path);
        }
        if (n == 0)
            break;
        if (!intoContent)
            content_.append(tail, static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
    }
    // If the page shrank after fstat, this drops the bytes that were never filled.
    content_.resize(done);
}

PageFile::~PageFile()
{
    if (fd_ >= 0)
        ::close(fd_); // closing drops the lock
}

std::size_t PageFile::readPiece(char* into, std::size_t room)
{
    while (true) {
        const ssize_t n = ::read(fd_, into, room);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowCannotOpen(path_);
    }
}

void PageFile::writeAt(std::size_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure so that the loop cannot run forever.
        if (n <= 0)
            ThrowCannotCreate(path_);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
    }
}

BackgroundCloser::BackgroundCloser(std::size_t threads, std::size_t maxQueued)
    : threadCount_(threads == 0 ? 1 : threads), maxQueued_(maxQueued == 0 ? 1 : maxQueued)
{
}

BackgroundCloser::~BackgroundCloser()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    for (const int fd : queue_) // only if the threads ended early
        ::close(fd);
}

void BackgroundCloser::close(int fd)
{
    std::unique_lock lock(mutex_);
    if (threads_.empty() && !inline_) {
        // Started on first use: a command that replaces no page starts no thread.
        try {
            for (std::size_t i = 0; i < threadCount_; ++i)
                threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            // Threads that did start before the failure are kept; closing inline happens only when
            // none started.
            inline_ = threads_.empty();
        }
    }
    if (inline_) {
        lock.unlock();
        ::close(fd);
        return;
    }
    // Example: with maxQueued 64, 60 queued plus 4 closing makes 64, so the call waits for one
    // close to end.
    progress_.wait(lock, [this] { return queue_.size() + closing_ < maxQueued_; });
    queue_.push_back(fd);
    lock.unlock();
    queued_.notify_one();
}

void BackgroundCloser::drain()
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return queue_.empty() && closing_ == 0; });
}

void BackgroundCloser::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // After stopping_ is set, the threads keep emptying the queue and return only once it is
        // empty.
        if (queue_.empty())
            return; // stopping, and nothing left
        const int fd = queue_.front();
        queue_.pop_front();
        // closing_ counts a close that runs outside the lock, so drain() cannot return while that
        // close is still in progress.
        ++closing_;
        lock.unlock();
        ::close(fd);
        lock.lock();
        --closing_;
        progress_.notify_all();
    }
}

} // namespace vantelle
