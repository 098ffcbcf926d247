// The main window's help menu commands and the owner-drawn look of its drop-down menus.
#include "app/main_form.h"

#include <QMenu>

#include "menus/help_links.h"
#include "menus/menu_item_painter.h"

namespace vantelle {

void TMainForm::applyMenuItemStyle()
{
    // Only the three drop-downs; the menu bar's titles keep the standard drawing.
    MenuItemStyle = new TMenuItemStyle(this);
    for (QMenu* menu : {F1, T1, N7})
        MenuItemStyle->applyTo(menu);
}

void TMainForm::N8Click()
{
    openHelpTopics();
}

void TMainForm::A1Click()
{
    showAboutBox(this);
}

void TMainForm::N10Click()
{
    openHomePage();
}

void TMainForm::M1Click()
{
    writeToAuthor();
}

} // namespace vantelle
