#include "words/segmenters/text_blocks.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "base/utf8.hpp"

namespace talvenor::words {
namespace {

constexpr std::size_t block_bytes = 64 * 1024;
// How far past block_bytes a separator is looked for before a run of dictionary-segmented
// characters (which has no separators of its own) is cut between two of its characters.
constexpr std::size_t separator_search_bytes = 64 * 1024;
// A run with no place to cut is cut here regardless, so that a text read in pieces needs only
// this much of it at once; a run this long is no word anyway.
constexpr std::size_t largest_block_bytes = std::size_t{1} << 20;

bool is_ascii_separator(UChar32 c) {
  // Letters, digits, '@' (a letter to ICU, for mail addresses) and the characters that may
  // join them (. ' , ; : " _) are not separators; CR is not either, since ICU keeps CR LF
  // together, and neither is LF, which may join two lines of Chinese or Japanese.
  if (c == '\r' || c == '\n') return false;
  if (c <= ' ' || c == 0x7F) return true;
  static constexpr std::string_view joining = "@.',;:\"_";
  return !u_isalnum(c) && joining.find(static_cast<char>(c)) == std::string_view::npos;
}

// A character after which every segmenter breaks (unless a combining mark follows):
// whitespace, punctuation and symbols of the word-break class Other.
bool is_separator(UChar32 c) {
  if (c < 0) return true;  // ICU reads a bad byte as U+FFFD, a symbol
  if (c < 0x80) return is_ascii_separator(c);
  const auto word_break = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
  if (word_break != U_WB_OTHER && word_break != U_WB_NEWLINE && word_break != U_WB_WSEGSPACE) {
    return false;
  }
  if (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
  const std::int32_t category = U_GET_GC_MASK(c);
  return (category & (U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK | U_GC_CC_MASK)) != 0;
}

bool attaches_to_previous(UChar32 c) {
  if (c < 0x80) return false;
  const auto word_break = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
  return word_break == U_WB_EXTEND || word_break == U_WB_FORMAT || word_break == U_WB_ZWJ;
}

bool is_dictionary_segmented(UChar32 c) {
  if (c < 0x80) return false;
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_MYANMAR:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::size_t block_end(std::string_view text, std::size_t start) {
  if (text.size() - start <= block_bytes) return text.size();
  std::size_t position = start + block_bytes;
  for (int i = 0; i < 3 && position < text.size() && U8_IS_TRAIL(text[position]); ++i) ++position;
  const std::size_t cut_dictionary_from = position + separator_search_bytes;
  while (position < text.size()) {
    const base::CodePoint current = base::code_point_at(text, position);
    const std::size_t next_position = position + current.length;
    if (next_position >= text.size() || next_position - start >= largest_block_bytes) {
      return next_position;
    }
    const base::CodePoint next = base::code_point_at(text, next_position);
    if (is_separator(current.value) && !attaches_to_previous(next.value)) return next_position;
    // Every segmenter breaks before a dictionary-segmented character that follows some other
    // script ("中a文b"), and dictionary segmentation can be cut anywhere in a long run.
    if (position >= cut_dictionary_from && is_dictionary_segmented(next.value)) {
      return next_position;
    }
    position = next_position;
  }
  return text.size();
}

}  // namespace talvenor::words
