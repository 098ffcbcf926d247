/*
 * Converts between three integer components and "#RRGGBB" colour text. Writing joins upper-case
 * hex pieces from hexComponent. Reading cuts seven-byte text into three two-character pieces and
 * parses each with ConvertHexPiece, which uses hexDigit and throws ConvertError on an empty or
 * non-hex piece.
 */
#include "slots/colour_text.h"

#include <cstdio>

namespace vantelle {

namespace {

std::string hexComponent(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    std::string text(buffer);
    if (text.size() == 1)
        text.insert(text.begin(), '0');
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string RgbToColorText(int red, int green, int blue)
{
    return "#" + hexComponent(red) + hexComponent(green) + hexComponent(blue);
}

int ConvertHexPiece(std::string_view piece)
{
    int value = 0;
    bool ok = !piece.empty();
    for (char c : piece) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            ok = false;
            break;
        }
        // For the piece "1f": 0*16+1 gives 1, then 1*16+15 gives 31.
        value = value * 16 + digit;
    }
    if (!ok)
        throw ConvertError("'0x" + std::string(piece) + "' is not a valid integer value");
    return value;
}

std::optional<Rgb> ColorTextToRgb(std::string_view ansiText)
{
    if (ansiText.size() != 7)
        return std::nullopt;
    Rgb rgb;
    // Red is converted first, so a bad red piece throws before green is read.
    rgb.red = ConvertHexPiece(ansiText.substr(1, 2));
    rgb.green = ConvertHexPiece(ansiText.substr(3, 2));
    rgb.blue = ConvertHexPiece(ansiText.substr(5, 2));
    return rgb;
}

} // namespace vantelle
