// A flat push button that shows a caption or a small picture, like a toolbar button.
#pragma once

#include <QToolButton>

namespace vantelle {

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};

} // namespace vantelle
