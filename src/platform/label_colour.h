// A label's font colour, set the way the form designer's Font->Color is: through the label's
// own palette. Setting the colour the label already shows changes nothing at all (no palette
// change notice, no repaint), so a timer may set it again and again for free.
#pragma once

#include <QColor>

class QLabel;

namespace vantelle {

QColor FontColor(const QLabel* label);
void SetFontColor(QLabel* label, const QColor& colour);

} // namespace vantelle
