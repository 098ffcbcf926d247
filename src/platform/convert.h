// The platform's text-to-integer conversion, as the windows use it for decimal captions.
#pragma once

#include <QString>

namespace vantelle {

// Decimal text, optionally signed, to an integer; anything else throws vantelle::ConvertError
// "'%s' is not a valid integer value".
int StrToInt(const QString& text);

} // namespace vantelle
