// The hover marking's phase and colours. The phase is one flag for the whole program: it
// runs on with every tick of the main window's timer and is never reset.
#pragma once

#include <QColor>

namespace vantelle {

extern bool BlinkPhase;

// The caption label colour of `labelSlot` while `hoverSlot` is marked (0: none) in `phase`:
// the marked label red in one phase and lime in the other, every other label black.
QColor HoverMarkColour(int labelSlot, int hoverSlot, bool phase);

} // namespace vantelle
