// What the fuzz targets share: a failed check prints what differed and aborts, so that
// libFuzzer (or the corpus runner) stops on the input and keeps it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

inline std::string Printable(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || b == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] inline void Fail(const char* what, const std::string& engine, const std::string& oracle)
{
    std::fprintf(stderr, "MISMATCH %s\n  engine: %s\n  oracle: %s\n", what, Printable(engine).c_str(),
                 Printable(oracle).c_str());
    std::abort();
}

inline void Expect(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "CHECK FAILED %s\n", what);
        std::abort();
    }
}

template <typename Position> std::string PositionText(const Position& p)
{
    return p ? std::to_string(*p) : std::string("none");
}

} // namespace fuzzcheck
