// A flat push button that shows a caption or a small picture, like a toolbar button.
#pragma once

#include <QToolButton>

namespace vantelle {

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};

// The small palette picture of the colour buttons, drawn in code.
QIcon PalettePicture();

} // namespace vantelle
