// The main window's side of the modern block: its colours and the page commands' option.
#include "app/main_form.h"

#include <QAction>
#include <QLabel>

namespace vantelle {

SlotColours TMainForm::slotColours() const
{
    // The component labels hold what the slot last accepted, so a half-typed colour text in
    // an edit never reaches the CSS.
    SlotColours colours;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const SlotControls& c = Slots[static_cast<std::size_t>(slot - 1)];
        colours[static_cast<std::size_t>(slot - 1)] =
            Rgb{c.red->text().toInt(), c.green->text().toInt(), c.blue->text().toInt()};
    }
    return colours;
}

std::optional<std::string> TMainForm::modernBlockForPages() const
{
    if (N12 == nullptr || !N12->isChecked())
        return std::nullopt;
    return ModernBlockPageText(slotColours());
}

} // namespace vantelle
