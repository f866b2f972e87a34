#include "words/counting/word_folding.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>

#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "words/word_limits.hpp"

namespace talvenor::words {
namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool worth_drawing(std::string_view word) {
  std::size_t code_points = 0;
  std::size_t characters = 0;
  bool has_letter = false;
  for (std::size_t position = 0; position < word.size();) {
    const base::CodePoint c = base::code_point_at(word, position);
    if (c.value < 0) return false;
    position += c.length;
    ++code_points;
    if ((U_GET_GC_MASK(c.value) & (U_GC_M_MASK | U_GC_CF_MASK)) == 0) ++characters;
    has_letter = has_letter || u_isalpha(c.value);
  }
  return characters >= 2 && code_points <= max_word_code_points && has_letter;
}

std::string folded(std::string_view word) {
  if (is_ascii(word)) return base::ascii_lowercase(word);
  UErrorCode status = U_ZERO_ERROR;
  std::array<UChar, max_word_bytes> utf16{};
  std::int32_t utf16_length = 0;
  u_strFromUTF8(utf16.data(), utf16.size(), &utf16_length, word.data(),
                static_cast<std::int32_t>(word.size()), &status);
  std::array<UChar, max_word_bytes * 3> folded16{};  // folding may lengthen a text threefold
  const std::int32_t folded_length = u_strFoldCase(folded16.data(), folded16.size(), utf16.data(),
                                                   utf16_length, U_FOLD_CASE_DEFAULT, &status);
  std::replace(folded16.begin(), folded16.begin() + std::max(folded_length, 0), UChar{0x2019},
               UChar{'\''});
  std::array<char, max_word_bytes * 9> utf8{};
  std::int32_t utf8_length = 0;
  u_strToUTF8(utf8.data(), utf8.size(), &utf8_length, folded16.data(), folded_length, &status);
  if (U_FAILURE(status)) return std::string(word);
  return std::string(utf8.data(), static_cast<std::size_t>(utf8_length));
}

}  // namespace talvenor::words
