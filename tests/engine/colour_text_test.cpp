/*
 * Checks the two conversions between RGB components and seven-byte colour texts. Formatting writes
 * upper-case hex with at least two digits per component. Parsing returns nothing for text that is
 * not seven bytes long, and otherwise throws ConvertError naming the first two-byte piece that
 * does not read as hex.
 */
#include <gtest/gtest.h>

#include "slots/colour_text.h"

using vantelle::ColorTextToRgb;
using vantelle::ConvertError;
using vantelle::Rgb;
using vantelle::RgbToColorText;

TEST(RgbToColorText, PadsSingleDigitsAndWritesUpperCase)
{
    struct Case {
        int r, g, b;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "#000000"},       {255, 255, 255, "#FFFFFF"}, {15, 16, 17, "#0F1011"},
        {0, 128, 255, "#0080FF"},   {10, 11, 12, "#0A0B0C"},    {192, 192, 192, "#C0C0C0"},
        {256, 0, 0, "#1000000"}, // a component above 255 keeps all its digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(RgbToColorText(c.r, c.g, c.b), c.text) << c.r << "," << c.g << "," << c.b;
}

TEST(ColorTextToRgb, AcceptsSevenBytesInEitherCaseIgnoringTheFirst)
{
    struct Case {
        const char* text;
        Rgb rgb;
    };
    // The first byte is never examined, so "X" in front of the digits parses as well as "#", and
    // the digits may be of either case.
    const Case cases[] = {
        {"#C0C0C0", {192, 192, 192}},
        {"#c0c0c0", {192, 192, 192}},
        {"XC0C0C0", {192, 192, 192}},
        {"#0080fF", {0, 128, 255}},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const auto rgb = ColorTextToRgb(text);
        ASSERT_TRUE(rgb.has_value()) << text;
        EXPECT_EQ(*rgb, c.rgb) << text;
    }
}

TEST(ColorTextToRgb, IgnoresTextThatIsNotSevenBytes)
{
    // "#GG" is rejected for its length alone: with three bytes its digits are never tried, so no
    // ConvertError is thrown.
    for (const char* text : {"", "#", "#C0C0C", "#C0C0C00", "#GG"})
        EXPECT_FALSE(ColorTextToRgb(text).has_value()) << text;
}

TEST(ColorTextToRgb, ReportsTheFirstFailingPieceInRedGreenBlueOrder)
{
    struct Case {
        std::string text;
        std::string message;
    };
    // Each piece is two bytes, read red, green, then blue behind a "0x" prefix, and the first bad
    // piece decides the message. A blank or a sign inside a piece fails it, as in "#12 456", whose
    // green piece is " 4". With "#GGHH00" only red is reported.
    const Case cases[] = {
        {"#GG0000", "'0xGG' is not a valid integer value"},
        {"#00GG00", "'0xGG' is not a valid integer value"},
        {"#0000GG", "'0xGG' is not a valid integer value"},
        {"#GGHH00", "'0xGG' is not a valid integer value"},
        {"#12 456", "'0x 4' is not a valid integer value"},
        {"#+1+1+1", "'0x+1' is not a valid integer value"},
        // A Chinese character counts two bytes; the bytes that fall into a piece are tested.
        {"#\xBA\xEC" "0000", "'0x\xBA\xEC' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the text was parsed or ignored without an exception.
        try {
            (void)ColorTextToRgb(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}
