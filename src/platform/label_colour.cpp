#include "platform/label_colour.h"

#include <QLabel>
#include <QPalette>

namespace vantelle {

QColor FontColor(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

void SetFontColor(QLabel* label, const QColor& colour)
{
    if (FontColor(label) == colour)
        return;
    QPalette palette = label->palette();
    // A label draws its text in WindowText; Text is set too for rich-text labels.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
}

} // namespace vantelle
