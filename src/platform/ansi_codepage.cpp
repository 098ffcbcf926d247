/*
 * Converts text between UTF-8 and GBK through iconv; both public functions share one loop that
 * drains output through a fixed buffer, writes a replacement for each unconvertible spot and
 * carries on.
 */
#include "platform/ansi_codepage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace vantelle {

namespace {

// Converts with iconv, replacing what cannot be converted by `replacement` and going on
// with the next input byte.
std::string convert(std::string_view input, const char* to, const char* from, std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    // An unsupported pair throws before converting.
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before rc is checked, so output made ahead of a full buffer or bad byte
        // survives; E2BIG then just reuses the buffer.
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input byte, or the rest of a UTF-8 sequence.
            out.append(replacement);
            std::size_t skip = 1;
            if (std::string_view(from) == "UTF-8") {
                const auto lead = static_cast<unsigned char>(*in);
                // Lead 0xE4 gives length 3; skipping stops at the first byte lacking the 10xxxxxx
                // continuation form, so a cut-short sequence never swallows the next character.
                const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                for (skip = 1; skip < len && skip < inLeft; ++skip)
                    if ((static_cast<unsigned char>(in[skip]) & 0xC0) != 0x80)
                        break;
            }
            in += skip;
            inLeft -= skip;
            // Resets the shift state after a skip.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string Utf8ToAnsi(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8", "?"); }

std::string AnsiToUtf8(std::string_view ansi) { return convert(ansi, "UTF-8", "GBK", "\xEF\xBF\xBD"); }

} // namespace vantelle
