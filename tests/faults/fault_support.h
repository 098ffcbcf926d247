// Running engine calls in a forked child, so that a test can give it a file size limit, other
// privileges or a lock holder of its own, and hear back through the exit code alone (a size
// limit cuts the child's own output files too).
#pragma once

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "pages/file_error.h"

namespace vantelle::faults {

// What the child's call did, as its exit code.
enum Outcome : int {
    kExpectedError = 0, // threw FileError with exactly the expected message
    kNoError = 10,
    kOtherMessage = 11,
    kOtherException = 12,
    kSetupFailed = 13,
};

inline const char* OutcomeName(int code)
{
    switch (code) {
    case kExpectedError:
        return "the expected FileError";
    case kNoError:
        return "no error";
    case kOtherMessage:
        return "a FileError with another message";
    case kOtherException:
        return "another exception";
    case kSetupFailed:
        return "a failed set-up in the child";
    default:
        return "a crash or signal";
    }
}

struct ChildLimits {
    long fileSizeLimit = -1; // bytes; -1: none
    bool dropToNobody = false;
};

// Runs `call` in a child under `limits`. `expectedMessage` empty: success is expected.
inline int RunInChild(const ChildLimits& limits, const std::string& expectedMessage, const std::function<void()>& call)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (limits.fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN); // a short write and then EFBIG, not a killed process
            const rlimit limit{static_cast<rlim_t>(limits.fileSizeLimit), static_cast<rlim_t>(limits.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(kSetupFailed);
        }
        if (limits.dropToNobody && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(kSetupFailed);
        }
        int code = kNoError;
        try {
            call();
            code = expectedMessage.empty() ? kExpectedError : kNoError;
        } catch (const FileError& e) {
            code = (!expectedMessage.empty() && e.what() == expectedMessage) ? kExpectedError : kOtherMessage;
        } catch (...) {
            code = kOtherException;
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Temporary files of the page writer left anywhere below `folder`.
inline std::vector<std::filesystem::path> LeftoverTemps(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().native();
        if (name.rfind(".vantelle-", 0) == 0 && name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(entry.path());
    }
    return found;
}

} // namespace vantelle::faults
