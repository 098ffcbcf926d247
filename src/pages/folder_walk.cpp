// The folder walk: every page of a tree, depth first, in the order the file system lists.
#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "pages/file_error.h"
#include "pages/page_writer.h"

namespace vantelle {

namespace fs = std::filesystem;

namespace {

enum class EntryKind { Folder, Page, Other };

struct Entry {
    std::string name;
    EntryKind kind;
};

bool hasPageExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return extension == ".HTM" || extension == ".HTML";
}

EntryKind kindOf(const fs::path& folder, const std::string& name, unsigned char type)
{
    if (type == DT_DIR)
        return EntryKind::Folder;
    if (type == DT_UNKNOWN) {
        struct stat st {};
        if (::lstat((folder / name).c_str(), &st) != 0)
            return hasPageExtension(name) ? EntryKind::Page : EntryKind::Other;
        if (S_ISDIR(st.st_mode))
            return EntryKind::Folder;
        type = S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_LNK) {
        // A link to a folder is passed over entirely (no cycles); a link to a page is a page.
        struct stat target {};
        if (::stat((folder / name).c_str(), &target) == 0 && S_ISDIR(target.st_mode))
            return EntryKind::Other;
    }
    return hasPageExtension(name) ? EntryKind::Page : EntryKind::Other;
}

// The whole listing, read before any entry is treated: rewriting a page while its folder is
// being listed could make the listing meet the page again. Empty when it cannot be listed.
std::vector<Entry> listFolder(const fs::path& folder)
{
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return entries;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        entries.push_back({name, kindOf(folder, name, d->d_type)});
    }
    ::closedir(dir);
    return entries;
}

} // namespace

bool PageWriter::ApplyStyleToFolder(const fs::path& folder, PageObserver* observer)
{
    if (folder.empty())
        ThrowCannotOpenFolder(folder);
    bool stopped = false;
    walk(folder, observer, stopped);
    return !stopped;
}

void PageWriter::walk(const fs::path& folder, PageObserver* observer, bool& stopped)
{
    if (observer != nullptr)
        observer->enterFolder(folder);
    for (const Entry& entry : listFolder(folder)) {
        if (stopped)
            return;
        const fs::path path = folder / entry.name;
        if (entry.kind == EntryKind::Folder) {
            walk(path, observer, stopped);
        } else if (entry.kind == EntryKind::Page) {
            if (observer != nullptr && !observer->beforePage(path)) {
                stopped = true;
                return;
            }
            const PageAction action = ApplyStyleToPage(path);
            if (observer != nullptr)
                observer->pageDone(path, action);
        }
    }
}

} // namespace vantelle
