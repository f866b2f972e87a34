#pragma once

#include <string_view>

namespace talvenor::documents {

// The local name of a WordprocessingML element or attribute ("uri local", transitional,
// strict or Word 2003's), or the empty view for a name of any other namespace.
std::string_view word_local_name(std::string_view name);

// The value of the WordprocessingML attribute named `local` among `attributes` (name, value
// pairs ending with a null pointer), or the empty view.
std::string_view word_attribute(const char** attributes, std::string_view local);

// Whether an on-off property such as w:vanish is on: it is unless its w:val says otherwise.
bool is_switched_on(const char** attributes);

}  // namespace talvenor::documents
