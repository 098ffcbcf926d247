#include "platform/opener.h"

#include <QDesktopServices>
#include <QDir>

#include <utility>

namespace vantelle {

namespace {

void desktopOpen(const OpenRequest& request)
{
    // The return value only says whether a handler was found; the program reports nothing.
    QDesktopServices::openUrl(request.url());
}

Opener& currentOpener()
{
    static Opener opener = desktopOpen;
    return opener;
}

} // namespace

QUrl OpenRequest::url() const
{
    if (workingFolder.isEmpty())
        return QUrl(target);
    return QUrl::fromLocalFile(QDir(workingFolder).absoluteFilePath(target));
}

void shellOpen(const OpenRequest& request)
{
    currentOpener()(request);
}

Opener setOpener(Opener opener)
{
    Opener previous = std::exchange(currentOpener(), opener ? std::move(opener) : Opener(desktopOpen));
    return previous;
}

} // namespace vantelle
