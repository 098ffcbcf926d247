#include "menus/help_links.h"

#include "menus/about_box.h"
#include "platform/opener.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace vantelle {

QString homePageAddress()
{
    return QString::fromUtf8(VANTELLE_HOME_PAGE);
}

QString supportMailAddress()
{
    return QString::fromUtf8(VANTELLE_SUPPORT_MAIL);
}

QString executableFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void openHelpTopics()
{
    shellOpen({QString::fromLatin1(helpFileName), executableFolder()});
}

void openHomePage()
{
    shellOpen({homePageAddress(), QString()});
}

void writeToAuthor()
{
    shellOpen({QStringLiteral("mailto:") + supportMailAddress(), QString()});
}

void showAboutBox(QWidget* owner)
{
    // Owned here, not by owner: the box must be gone when this returns, not when the main
    // window is destroyed.
    auto box = std::make_unique<TAbout>(owner);
    box->exec();
}

} // namespace vantelle
