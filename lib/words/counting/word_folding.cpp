/*
 * Puts words into the form they are counted under and decides which are worth drawing. folded
 * lowercases pure ASCII directly and sends anything else through ICU's NFKC case folding,
 * converting UTF-8 to UTF-16 and back. On any ICU failure it returns the word unchanged.
 */
#include "words/counting/word_folding.hpp"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <string>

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
    // A negative value marks invalid UTF-8, and such a word is never drawn.
    if (c.value < 0) return false;
    position += c.length;
    ++code_points;
    // Combining marks and format characters add to code_points but not to characters: an e
    // followed by a combining accent is two code points but one character, so it fails the
    // two-character test.
    if ((U_GET_GC_MASK(c.value) & (U_GC_M_MASK | U_GC_CF_MASK)) == 0) ++characters;
    has_letter = has_letter || u_isalpha(c.value);
  }
  return characters >= 2 && code_points <= max_word_code_points && has_letter;
}

std::string folded(std::string_view word) {
  if (is_ascii(word)) return base::ascii_lowercase(word);
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* const folding = unorm2_getNFKCCasefoldInstance(&status);
  // A UTF-8 word of n bytes needs at most n UTF-16 units, so this buffer holds any word within
  // max_word_bytes.
  std::array<UChar, max_word_bytes> utf16{};
  std::int32_t utf16_length = 0;
  u_strFromUTF8(utf16.data(), utf16.size(), &utf16_length, word.data(),
                static_cast<std::int32_t>(word.size()), &status);
  // Compatibility forms may grow many times over (one ligature ﷺ is 18 characters).
  std::int32_t folded_length =
      unorm2_normalize(folding, utf16.data(), utf16_length, nullptr, 0, &status);
  // Preflighting with no buffer reports the needed length along with U_BUFFER_OVERFLOW_ERROR,
  // which is expected here and cleared. Any earlier failure stays set, ICU calls do nothing when
  // given a failed status, and the check after the second call catches it.
  if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
  std::u16string folded16(static_cast<std::size_t>(std::max(folded_length, 0)), u'\0');
  folded_length = unorm2_normalize(folding, utf16.data(), utf16_length, folded16.data(),
                                   static_cast<std::int32_t>(folded16.size()), &status);
  if (U_FAILURE(status)) return std::string(word);
  folded16.resize(static_cast<std::size_t>(folded_length));
  // After full case folding (Straße to strasse), U+2019 becomes the ASCII apostrophe, so Don’t
  // folds to don't.
  std::replace(folded16.begin(), folded16.end(), u'\u2019', u'\'');
  // A UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair (two units) needs four, so
  // three bytes per unit is always enough.
  std::string utf8(folded16.size() * 3, '\0');
  std::int32_t utf8_length = 0;
  u_strToUTF8(utf8.data(), static_cast<std::int32_t>(utf8.size()), &utf8_length, folded16.data(),
              folded_length, &status);
  if (U_FAILURE(status)) return std::string(word);
  utf8.resize(static_cast<std::size_t>(utf8_length));
  return utf8;
}

}  // namespace talvenor::words
