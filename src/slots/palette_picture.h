// The picture of the colour dialog buttons: a small palette window, 22 x 20 pixels, with a
// title bar and a three-by-three grid of colour swatches. Drawn here pixel by pixel, so the
// program ships no image file for it.
#pragma once

#include <QImage>

namespace vantelle {

inline constexpr int kPalettePictureWidth = 22;
inline constexpr int kPalettePictureHeight = 20;

QImage PaletteWindowPicture();

} // namespace vantelle
