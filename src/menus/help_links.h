#pragma once
// The help command, the maker's links and the About command of the main window's help menu.
// Each opens its target through the desktop opener (platform/opener.h) and keeps no state.

#include <QString>

class QWidget;

namespace vantelle {

// The build's home page address and support mail address.
QString homePageAddress();
QString supportMailAddress();

// The help file's name; it lies in the executable's folder.
inline constexpr char helpFileName[] = "main.chm";

// The folder of the running executable, ending in a separator.
QString executableFolder();

// "帮助主题..." and F1: opens the help file beside the executable, wherever the current folder is.
void openHelpTopics();
// "作者网站(&W)" and the About box's home page label.
void openHomePage();
// "给作者写信(&M)" and the About box's mail label: "mailto:" and the support address.
void writeToAuthor();
// "关于(&A)": a fresh About box owned by owner, shown modally and destroyed when it closes.
void showAboutBox(QWidget* owner);

} // namespace vantelle
