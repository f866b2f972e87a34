#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace talvenor::words {

// Reading the tables compiled at build time (the dictionary, the model of unknown words, the
// simplified forms) where they lie: little-endian values, read whatever their alignment.
static_assert(std::endian::native == std::endian::little,
              "the compiled tables are read in place as little-endian");

template <typename Value>
Value read_at(const unsigned char* array, std::size_t index) {
  Value value{};
  std::memcpy(&value, array + index * sizeof value, sizeof value);
  return value;
}

// Whether `data` holds at least a header of `header_bytes` that begins with the four
// characters of `magic` and then `version`.
inline bool has_header(std::span<const unsigned char> data, std::string_view magic,
                       std::uint32_t version, std::size_t header_bytes) {
  return data.size() >= header_bytes && std::memcmp(data.data(), magic.data(), 4) == 0 &&
         read_at<std::uint32_t>(data.data(), 1) == version;
}

// The index of `c` among the ascending code points (u32) from `low` to `high`, or `high` where
// it is not among them.
inline std::uint32_t find_code_point(const unsigned char* code_points, std::uint32_t low,
                                     std::uint32_t high, char32_t c) {
  const std::uint32_t end = high;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const char32_t here = read_at<std::uint32_t>(code_points, middle);
    if (here == c) return middle;
    if (here < c) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return end;
}

}  // namespace talvenor::words
