// File failures of the page commands. what() is exactly the message the user sees
// (before the display's full stop), naming the page's full path.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vantelle {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowCannotOpen(const std::filesystem::path& page);
[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& page);
[[noreturn]] void ThrowCannotOpenFolder(const std::filesystem::path& folder);

} // namespace vantelle
