#include "platform/speed_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace vantelle {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QIcon PalettePicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The board, with a thumb hole at its lower right.
    p.setPen(QPen(QColor(96, 64, 32), 1));
    p.setBrush(QColor(222, 184, 135));
    p.drawEllipse(QRectF(0.5, 1.5, 15, 13));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9.5, 8.5, 3, 3));
    // Four dabs of paint.
    p.setPen(Qt::NoPen);
    const QColor dabs[] = {QColor(220, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220), QColor(240, 200, 0)};
    const QPointF places[] = {{4.5, 5.5}, {8, 4}, {11.5, 5.5}, {4.5, 9.5}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        p.drawEllipse(places[i], 1.8, 1.8);
    }
    p.end();
    return QIcon(picture);
}

} // namespace vantelle
