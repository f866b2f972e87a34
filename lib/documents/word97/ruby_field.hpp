#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// The text an EQ field shows as ruby, from its instructions: for
// `EQ \* jc2 \* hps10 \o\ad(\s\up 9(reading),base)` the base, "base"; the reading above it is
// left out. Empty for other fields and other equations.
std::string ruby_base_of_field(std::string_view instructions);

}  // namespace talvenor::documents
