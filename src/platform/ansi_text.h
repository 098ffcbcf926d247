// The window's side of the ANSI code page (GBK): what the edits count and what the engine
// receives. The engine has its own iconv conversion; the window uses Qt's codecs.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vantelle {

// Text to GBK bytes; a character GBK cannot hold is written as the codec's substitute.
std::string ToAnsi(const QString& text);

// GBK bytes to text; a byte sequence that is not GBK becomes U+FFFD.
QString FromAnsi(std::string_view bytes);

// Length of the text in GBK bytes: a Chinese character counts two.
qsizetype AnsiLength(const QString& text);

} // namespace vantelle
