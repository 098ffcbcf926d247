// The main window's part of the colour mask: its control bar and the Tools menu command.
#include "app/main_form.h"

#include <QAction>

#include "mask/get_color_window.h"
#include "mask/mask_control_bar.h"

namespace vantelle {

void TMainForm::buildMaskBar()
{
    // The custom tint opens the shared colour dialog on whatever it last held: no preset here.
    TBToolbar2 = new TMaskControlBar(
        [this]() -> std::optional<QColor> {
            if (ColorDialog.Execute(this))
                return ColorDialog.Color;
            return std::nullopt;
        },
        TBDock1, TBDock4);
    // Checkable, so the owner-drawn menu shows its tick; triggering it inverts the mark.
    W1->setCheckable(true);
}

void TMainForm::W1Click()
{
    if (GetColorWindow && TBToolbar2)
        toggleMaskWindow(*GetColorWindow, *W1, *TBToolbar2);
}

} // namespace vantelle
