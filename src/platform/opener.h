#pragma once
// Opening documents, web pages and mail links with the desktop's registered programs.
//
// Every request goes through one replaceable function so that tests can record what the
// window asks for instead of starting a browser. The default passes the request to
// QDesktopServices::openUrl; nothing is ever run through a shell command line, and the
// result is ignored: whatever the desktop reports is all the user sees.

#include <QString>
#include <QUrl>

#include <functional>

namespace vantelle {

struct OpenRequest {
    // What to open: a web address, a "mailto:" link, or a document name.
    QString target;
    // Folder in which a relative document name is looked up; empty for addresses.
    QString workingFolder;

    // The URL handed to the desktop: a document name is made absolute against the
    // working folder, so the result does not depend on the process's current folder.
    QUrl url() const;
};

using Opener = std::function<void(const OpenRequest&)>;

// Opens the request with the current opener.
void shellOpen(const OpenRequest& request);

// Replaces the opener and returns the one in force before. An empty function restores the
// desktop opener.
Opener setOpener(Opener opener);

// Puts an opener in place for the lifetime of the object and restores the previous one.
class ScopedOpener {
public:
    explicit ScopedOpener(Opener opener) : previous_(setOpener(std::move(opener))) {}
    ~ScopedOpener() { setOpener(std::move(previous_)); }
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;

private:
    Opener previous_;
};

} // namespace vantelle
