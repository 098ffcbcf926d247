// Seeded generator of awkward pages and slot texts for the property tests. std::mt19937's
// output is fixed by the standard, so a seed names the same pages on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace oracle {

class PageGenerator {
public:
    // Seeds the only state, so two generators built from one seed give the same pages as long as
    // their methods are called in the same order.
    explicit PageGenerator(std::uint32_t seed) : rng_(seed) {}

    // Picks from 0 to n - 1 by taking the engine's output modulo n; n of 0 returns 0 without
    // drawing, so later draws are unaffected.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    // A word in a random mix of letter cases.
    std::string anyCase(const std::string& word)
    {
        std::string out = word;
        // Style 0 lowers every letter, 1 raises every letter, 2 raises only the first character
        // and 3 tosses a coin per character, which costs one draw per character.
        const std::size_t style = below(4);
        for (char& c : out) {
            const bool upper = style == 0 ? false : style == 1 ? true : style == 2 ? (&c == &out[0]) : chance(50);
            // Only ASCII letters change, so digits and hyphens pass through: "3dlight" under style
            // 1 becomes "3DLIGHT".
            if (c >= 'a' && c <= 'z' && upper)
                c = static_cast<char>(c - 32);
            else if (c >= 'A' && c <= 'Z' && !upper)
                c = static_cast<char>(c + 32);
        }
        return out;
    }

    std::string hexRun(std::size_t digits)
    {
        static const char kDigits[] = "0123456789abcdefABCDEF";
        std::string out;
        for (std::size_t i = 0; i < digits; ++i)
            out += kDigits[below(22)];
        return out;
    }

    std::string propertyName()
    {
        // Slot words mixed with near misses that no slot in WordOf uses, such as "base", the
        // cut-off "fac" and an empty word.
        static const char* const kWords[] = {"face",  "arrow", "highlight", "3dlight",    "shadow", "darkshadow",
                                             "track", "base",  "dark",      "shadowdark", "fac",    ""};
        static const char* const kTails[] = {"-color", "-color", "color", "-", ""};
        const std::string prefix = chance(90) ? "scrollbar-" : (chance(50) ? "scrollbar" : "scroll-bar-");
        return anyCase(prefix + kWords[below(std::size(kWords))] + kTails[below(std::size(kTails))]);
    }

    std::string value()
    {
        switch (below(6)) {
        case 0:
            return "#000000";
        case 1:
            return "#" + hexRun(6);
        case 2:
            return "#" + hexRun(below(9)); // a lone "#" up to eight digits
        case 3:
            return "rgb(1,2,3)";
        case 4:
            return anyCase("red");
        default:
            // Seven bytes whose fifth is a zero or a "g"; std::string(1, '\0') is needed because a
            // literal holding only a zero would make an empty string.
            return "#" + hexRun(3) + (chance(50) ? std::string(1, '\0') : std::string("g")) + hexRun(2);
        }
    }

    std::string fragment(const std::string& lineEnd)
    {
        // Of these, "</HEAD>", "</head>", "</HeAd>" and "<</head>>" contain "</HEAD>" once folded,
        // the last one byte in; the others do not.
        static const char* const kHeads[] = {"</HEAD>",   "</head>",  "</HeAd>",   "</ head>", "</HEAD",  "<//HEAD>",
                                             "</HEADER>", "</hEAD >", "<</head>>", "< HEAD>",  "<\\head>"};
        static const char* const kSeparators[] = {":", ": ", ":  ", ":\r\n", " = ", "=\"", "", ";"};
        switch (below(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return propertyName() + kSeparators[below(std::size(kSeparators))] + value() + (chance(70) ? ";" : "");
        case 4:
            return propertyName();
        case 5:
            return value();
        case 6:
            return kHeads[below(std::size(kHeads))];
        case 7:
            return lineEnd;
        case 8:
            return std::string(1 + below(2), '\0');
        case 9:
            return "\xD6\xD0\xCE\xC4\xCD\xF8\xD2\xB3"; // Chinese in GBK
        case 10:
            return "\xE4\xB8\xAD\xE6\x96\x87\xE7\xBD\x91\xE9\xA1\xB5"; // the same in UTF-8
        case 11: {
            std::string bytes;
            for (std::size_t i = 0, n = 1 + below(5); i < n; ++i)
                bytes += static_cast<char>(below(256));
            return bytes;
        }
        case 12:
            // With "scrollbar-scrollbar-" the first prefix matches, and a scan that then skips the
            // slot word's length lands inside the second prefix, e.g. 15 bytes on for "FACE-";
            // "sSCROLLBAR-s" opens with an "s" that fails before the real prefix.
            return anyCase(chance(50) ? "scrollbar-scrollbar-" : "sSCROLLBAR-s");
        case 13:
            return "<html><head><title>" + lineEnd + "t</title>" + lineEnd;
        case 14:
            return anyCase("body {") + lineEnd;
        default:
            return chance(50) ? "#" : "S";
        }
    }

    std::string page()
    {
        const std::string lineEnd = chance(50) ? "\r\n" : "\n";
        std::string out;
        for (std::size_t i = 0, n = below(26); i < n; ++i)
            out += fragment(lineEnd);
        return out;
    }

    // Mostly seven-character colour texts; sometimes shorter, longer or empty texts.
    std::array<std::string, 7> texts()
    {
        std::array<std::string, 7> out;
        // One draw settles all seven: three times in four each text is "#" and six hex digits,
        // otherwise each text on its own is "#" with zero to eight digits or, one time in five,
        // empty.
        const bool colourTexts = chance(75);
        for (std::string& text : out)
            text = colourTexts ? "#" + hexRun(6) : (chance(80) ? "#" + hexRun(below(9)) : std::string());
        return out;
    }

private:
    std::mt19937 rng_;
};

} // namespace oracle
