#pragma once

#include <string>
#include <string_view>

namespace talvenor::tools {

// `text` as a JSON string literal, quotes included, that is always valid UTF-8. Control
// characters and the characters JSON reserves are escaped; well-formed UTF-8 passes through
// unchanged, and each byte that is not part of a well-formed sequence becomes "\ufffd".
std::string json_string(std::string_view text);

}  // namespace talvenor::tools
