/*
 * Matches the pieces of header lines. is_blank_at and trimmed recognize the blanks such lines use.
 * LineReader's matchers consume the front of `rest` and restore it when they fail, so alternatives
 * can be tried from the same place.
 */
#include "words/structure/line_reading.hpp"

namespace talvenor::words {
namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Looked for at the start of every line: the first byte tells which blank it may be.
bool is_blank_at(std::string_view text, std::size_t position, std::size_t& length) {
  const std::string_view at = text.substr(position);
  if (at.empty()) return false;
  std::string_view blank;
  // The lead byte picks the one multi-byte blank it could start: U+3000, U+202F or U+00A0.
  // `length` is written only when true is returned.
  switch (static_cast<unsigned char>(at.front())) {
    case ' ':
    case '\t':
      length = 1;
      return true;
    case 0xE3:
      blank = "\u3000";
      break;
    case 0xE2:
      blank = "\u202f";
      break;
    case 0xC2:
      blank = "\u00a0";
      break;
    default:
      return false;
  }
  if (!at.starts_with(blank)) return false;
  length = blank.size();
  return true;
}

std::string_view trimmed(std::string_view text) {
  std::size_t length = 0;
  // Only ASCII spaces, tabs and carriage returns come off the end; the start also loses the
  // multi-byte blanks.
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && is_blank_at(text, 0, length)) text.remove_prefix(length);
  return text;
}

bool LineReader::digits(std::size_t least, std::size_t most) {
  std::size_t count = 0;
  while (count < rest.size() && count < most && is_ascii_digit(rest[count])) ++count;
  if (count < least) return false;
  rest.remove_prefix(count);
  return true;
}

bool LineReader::literal(std::string_view text) {
  if (!rest.starts_with(text)) return false;
  rest.remove_prefix(text.size());
  return true;
}

bool LineReader::one_of(std::string_view characters) {
  if (rest.empty() || characters.find(rest.front()) == std::string_view::npos) return false;
  rest.remove_prefix(1);
  return true;
}

bool LineReader::blanks() {
  std::size_t length = 0;
  if (!is_blank_at(rest, 0, length)) return false;
  do {
    rest.remove_prefix(length);
  } while (is_blank_at(rest, 0, length));
  return true;
}

bool LineReader::time_of_day() {
  const std::string_view start = rest;
  if (digits(1, 2) && literal(":") && digits(2, 2)) {
    const std::string_view minutes_end = rest;
    // Seconds are optional: "12:34:5" keeps only "12:34" and leaves ":5" in `rest`.
    if (!(literal(":") && digits(2, 2))) rest = minutes_end;
    return true;
  }
  rest = start;
  return false;
}

bool LineReader::date(bool with_time) {
  const std::string_view start = rest;
  // The separators may differ, as in 2021-03/04, and the time needs at least one blank before it.
  if (digits(4, 4) && one_of("-/.") && digits(1, 2) && one_of("-/.") && digits(1, 2) &&
      (!with_time || (blanks() && time_of_day()))) {
    return true;
  }
  rest = start;
  return false;
}

}  // namespace talvenor::words
