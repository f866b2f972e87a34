#pragma once

#include <string>
#include <string_view>

namespace talvenor::tools {

// `text` as a JSON string literal, quotes included. Control characters and the characters
// JSON reserves are escaped; other UTF-8 passes through unchanged.
std::string json_string(std::string_view text);

}  // namespace talvenor::tools
