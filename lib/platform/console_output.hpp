#pragma once

#include <cstddef>
#include <string_view>

namespace talvenor::platform {

// Writes UTF-8 text to the standard output or error. On a Windows console, which would read
// the bytes in its own code page, the text is written as the characters it stands for (any
// byte that is not UTF-8 showing as U+FFFD); to a file or a pipe, and on other systems, its
// bytes go unchanged. Returns false when the text could not be written.
bool write_standard_output(std::string_view utf8);
bool write_standard_error(std::string_view utf8);

// How many UTF-16 units of `rest` go to the console in the next write: at most `most`, but
// never a high surrogate without the low one after it, so a character beyond the Basic
// Multilingual Plane never comes out as two halves. A pair at the start goes out whole even
// when `most` is 1. Planned anew after every write, a partial one included.
template <class Unit>
std::size_t console_piece_length(std::basic_string_view<Unit> rest, std::size_t most) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  const auto is_high = [](Unit unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto is_low = [](Unit unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  if (most == 0) most = 1;
  if (rest.size() <= most) return rest.size();
  if (!is_high(rest[most - 1]) || !is_low(rest[most])) return most;
  return most > 1 ? most - 1 : 2;
}

}  // namespace talvenor::platform
