// Colour text: "#RRGGBB", written in upper case, read in either case.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantelle {

// The conversion error of a colour text piece: "'0xGG' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Three components to colour text: upper-case hexadecimal, each padded to two digits
// only when it has one ("#0A0B0C"); a component above 255 keeps all its digits.
std::string RgbToColorText(int red, int green, int blue);

// Converts one piece with the "0x" prefix the way the text-to-integer conversion does:
// both characters must be hexadecimal digits, else ConvertError naming "0x" + piece.
int ConvertHexPiece(std::string_view piece);

// Reads colour text given as ANSI bytes. Text of any length but seven bytes gives nothing;
// otherwise bytes 2-3, 4-5 and 6-7 are converted in the order red, green, blue and the
// first failing piece throws ConvertError. The first byte is not examined.
std::optional<Rgb> ColorTextToRgb(std::string_view ansiText);

} // namespace vantelle
