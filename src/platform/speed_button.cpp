/*
 * Makes a flat, focusless tool button that rises on hover and starts text-only.
 */
#include "platform/speed_button.h"

namespace vantelle {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace vantelle
