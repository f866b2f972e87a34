#pragma once

#include <cstddef>
#include <string_view>

namespace talvenor::words {

// Reads the start of a line piece by piece: each call that matches takes what it matched off
// `rest` and says true; one that does not match leaves `rest` as it was.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest(line) {}

  // Between `least` and `most` ASCII digits.
  bool digits(std::size_t least, std::size_t most);
  // `text` exactly.
  bool literal(std::string_view text);
  // One of the ASCII characters of `characters`.
  bool one_of(std::string_view characters);
  // Blanks: spaces, tabs and the ideographic and narrow no-break spaces, at least one.
  bool blanks();
  // A time of day: 12:34 or 12:34:56.
  bool time_of_day();
  // A date: 2021-03-04, 2021/3/4 or 2021.03.04, with a time after blanks when `with_time`.
  bool date(bool with_time);

  std::string_view rest;
};

// Whether `c` is a blank that separates words in a header line.
bool is_blank_at(std::string_view text, std::size_t position, std::size_t& length);

// `text` without blanks at either end, nor a carriage return at its end.
std::string_view trimmed(std::string_view text);

}  // namespace talvenor::words
