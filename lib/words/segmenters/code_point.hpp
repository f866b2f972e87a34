#pragma once

#include <unicode/utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvenor::words {

struct CodePoint {
  UChar32 value;  // negative for bytes that are not UTF-8
  std::size_t length;
};

// The code point that starts at `position`, or one bad byte.
inline CodePoint code_point_at(std::string_view text, std::size_t position) {
  const auto available =
      static_cast<std::int32_t>(std::min<std::size_t>(4, text.size() - position));
  std::int32_t length = 0;
  UChar32 value = 0;
  U8_NEXT(text.data() + position, length, available, value);
  return {value, static_cast<std::size_t>(length)};
}

}  // namespace talvenor::words
