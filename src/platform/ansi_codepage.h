// The program's ANSI code page is GBK (CP936): what the window and the companion count and write.
#pragma once

#include <string>
#include <string_view>

namespace vantelle {

// UTF-8 to GBK; a character GBK cannot hold, or a byte that is not UTF-8, becomes "?",
// as the platform's conversion writes its default character.
std::string Utf8ToAnsi(std::string_view utf8);

// GBK to UTF-8; a byte sequence that is not GBK becomes U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

} // namespace vantelle
