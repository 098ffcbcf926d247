#include "slots/palette_picture.h"

#include <QPainter>

namespace vantelle {

QImage PaletteWindowPicture()
{
    QImage picture(kPalettePictureWidth, kPalettePictureHeight, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // Window: a dark frame around a light grey body, one pixel in from each side so that the
    // picture keeps a transparent margin on a hovered flat button.
    const QRect frame(1, 1, 20, 18);
    p.fillRect(frame, QColor(64, 64, 64));
    p.fillRect(frame.adjusted(1, 1, -1, -1), QColor(212, 208, 200));
    // Title bar, with a small close box at its right end.
    p.fillRect(QRect(2, 2, 18, 3), QColor(10, 36, 106));
    p.fillRect(QRect(17, 3, 2, 1), Qt::white);
    // Swatches: three rows of three, 3 x 2 pixels each, in a one-pixel dark grid.
    const QColor swatches[9] = {
        QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 255, 0),
        QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 0, 255),
        QColor(0, 0, 0),     QColor(128, 128, 128), QColor(255, 255, 255),
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect cell(3 + col * 6, 6 + row * 4, 6, 4);
            p.fillRect(cell.adjusted(0, 0, -1, 0), QColor(64, 64, 64));
            p.fillRect(cell.adjusted(1, 1, -2, -1), swatches[row * 3 + col]);
        }
    }
    p.end();
    return picture;
}

} // namespace vantelle
