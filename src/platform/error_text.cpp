#include "platform/error_text.h"

namespace vantelle {

std::string ErrorDisplayText(const std::string& message)
{
    // Compared as unsigned bytes, so a path ending in a non-ASCII byte also gets its stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

} // namespace vantelle
