#include "pages/file_error.h"

namespace vantelle {

// Paths are bytes on this platform: the message carries them as they are.
void ThrowCannotOpen(const std::filesystem::path& page) { throw FileError("Cannot open file " + page.native()); }

void ThrowCannotCreate(const std::filesystem::path& page) { throw FileError("Cannot create file " + page.native()); }

void ThrowCannotOpenFolder(const std::filesystem::path& folder)
{
    throw FileError("Cannot open folder " + folder.native());
}

} // namespace vantelle
