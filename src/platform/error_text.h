// The text the exception display shows for a message, shared by the window and the companion.
#pragma once

#include <string>

namespace vantelle {

// The message followed by a full stop when its last character sorts after ".".
std::string ErrorDisplayText(const std::string& message);

} // namespace vantelle
