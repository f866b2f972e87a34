#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// The first byte of `text` from `from` on that is not ASCII, or its size: looked for eight
// bytes at a time.
inline std::size_t ascii_end(std::string_view text, std::size_t from) {
  constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
  std::size_t end = from;
  for (std::uint64_t eight = 0; end + sizeof eight <= text.size(); end += sizeof eight) {
    std::memcpy(&eight, text.data() + end, sizeof eight);
    if ((eight & high_bits) != 0) break;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end;
}

}  // namespace talvenor::base
