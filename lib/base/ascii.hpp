#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace talvenor::base {

// Case folding of the ASCII letters only: file endings, encoding names and zip part names
// are compared this way, whatever the locale.
inline char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ascii_lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
  return lower;
}

inline bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

inline bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         equal_ignoring_ascii_case(text.substr(text.size() - ending.size()), ending);
}

}  // namespace talvenor::base
