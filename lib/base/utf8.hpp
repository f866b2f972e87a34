#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvenor::base {

// The length of the well-formed UTF-8 sequence (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF) at `at`, of which `available` (at least 1) bytes may be read, or 0
// when none starts there.
inline std::size_t utf8_sequence_length(const unsigned char* at, std::size_t available) {
  const unsigned char lead = at[0];
  if (lead < 0x80) return 1;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (available < length) return 0;
  const unsigned char second_low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char second_high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (at[1] < second_low || at[1] > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((at[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Appends `code_point` (at most U+10FFFF, not a surrogate) to `text` as UTF-8.
inline void append_utf8(std::string& text, char32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
    return;
  }
  const int continuation_bytes = code_point < 0x800 ? 1 : code_point < 0x10000 ? 2 : 3;
  constexpr unsigned char lead_marks[] = {0, 0xC0, 0xE0, 0xF0};
  text +=
      static_cast<char>(lead_marks[continuation_bytes] | (code_point >> (6 * continuation_bytes)));
  for (int shift = 6 * (continuation_bytes - 1); shift >= 0; shift -= 6) {
    text += static_cast<char>(0x80 | ((code_point >> shift) & 0x3F));
  }
}

struct CodePoint {
  std::int32_t value;  // negative for a byte that starts no well-formed sequence
  std::size_t length;  // 1 for such a byte
};

// The code point that starts at `position` (< text.size()) of `text`, or one bad byte.
inline CodePoint code_point_at(std::string_view text, std::size_t position) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data()) + position;
  const std::size_t length = utf8_sequence_length(at, text.size() - position);
  if (length == 0) return {-1, 1};
  std::int32_t value = length == 1 ? at[0] : at[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (at[i] & 0x3F);
  return {value, length};
}

// Moves the well-formed UTF-8 sequences of [from, to) down to `out` (which is at most `from`),
// dropping every byte that is not part of one (stray continuation bytes, overlong forms,
// surrogates, cut-off sequences), and returns the new end of the output. When every byte is
// well-formed and `out` is `from`, nothing is copied.
char* keep_well_formed_utf8(const char* from, const char* to, char* out);

// How much of a text reads as UTF-8: its well-formed multi-byte sequences and the bytes that
// belong to none (which keep_well_formed_utf8 would drop).
struct Utf8Census {
  std::size_t multi_byte_sequences = 0;
  std::size_t stray_bytes = 0;
};

// Adds the sequences and stray bytes of `bytes` to `census`, stopping early once it holds
// more than `enough_stray_bytes` stray bytes.
void count_utf8(std::string_view bytes, std::size_t enough_stray_bytes, Utf8Census& census);

// An end for a piece of `bytes` starting at `start` of about `wanted` bytes that does not fall
// inside a UTF-8 sequence, so that pieces cleaned one by one give the same text as the whole.
std::size_t utf8_piece_end(std::string_view bytes, std::size_t start, std::size_t wanted);

}  // namespace talvenor::base
