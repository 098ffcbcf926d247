/*
 * Parses decimal integers from text, throwing ConvertError that quotes the text when parsing
 * fails.
 */
#include "platform/convert.h"

#include "slots/colour_text.h"

namespace vantelle {

int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw ConvertError("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}

} // namespace vantelle
