#include "words/segmenters/icu_segmenter.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/utf8.hpp"

namespace talvenor::words {
namespace {

struct TextCloser {
  void operator()(UText* text) const { utext_close(text); }
};

bool holds_a_letter(std::string_view segment) {
  for (std::size_t position = 0; position < segment.size();) {
    const base::CodePoint c = base::code_point_at(segment, position);
    if (c.value >= 0 && u_isalpha(c.value)) return true;
    position += c.length;
  }
  return false;
}

bool is_word(std::int32_t status, std::string_view segment) {
  if (status >= UBRK_WORD_LETTER && status < UBRK_WORD_IDEO_LIMIT) return true;
  return status >= UBRK_WORD_NUMBER && status < UBRK_WORD_NUMBER_LIMIT && holds_a_letter(segment);
}

// Blocks of punctuation and spaces, ASCII's but '@' (a letter to ICU): outside them, a
// punctuation mark may still be a letter to ICU, or of a script it cuts by a dictionary.
bool in_punctuation_blocks(UChar32 c) {
  if (c < 0x80) return c != '@';
  return (c >= 0xA0 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFE10 && c <= 0xFE1F) || (c >= 0xFE30 && c <= 0xFE6F) ||
         (c >= 0xFF00 && c <= 0xFF65);
}

// A character that ICU's rules join to no letter or digit, so that a run of them is no word:
// the 、。「」“” between the runs of a Chinese text.
bool is_wordless(UChar32 c) {
  if (!in_punctuation_blocks(c)) return false;
  switch (u_getIntPropertyValue(c, UCHAR_WORD_BREAK)) {
    case U_WB_OTHER:
    case U_WB_NEWLINE:
    case U_WB_WSEGSPACE:
    case U_WB_CR:
    case U_WB_LF:
    case U_WB_MIDLETTER:
    case U_WB_MIDNUM:
    case U_WB_MIDNUMLET:
    case U_WB_SINGLE_QUOTE:
    case U_WB_DOUBLE_QUOTE:
      break;
    default:
      return false;
  }
  if (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
  return (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_Z_MASK | U_GC_CC_MASK)) != 0;
}

bool may_hold_words(std::string_view run) {
  for (std::size_t position = 0; position < run.size();) {
    const base::CodePoint c = base::code_point_at(run, position);
    if (c.value < 0 || !is_wordless(c.value)) return true;
    position += c.length;
  }
  return false;
}

[[noreturn]] void unavailable(UErrorCode status) {
  throw std::runtime_error(std::string("Word segmentation is not available: ") +
                           u_errorName(status) + ".");
}

// ICU's word rules, loaded once for the process and never iterated: each segmenter works on a
// clone of its own (ICU clones thread-safely and shares the rules).
const UBreakIterator* word_rules() {
  static UErrorCode status = U_ZERO_ERROR;
  static UBreakIterator* const rules = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
  if (U_FAILURE(status)) unavailable(status);
  return rules;
}

}  // namespace

void IcuSegmenter::Closer::operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }

IcuSegmenter::IcuSegmenter(const base::Interruption& clock) : clock_(clock) {
  UErrorCode status = U_ZERO_ERROR;
  iterator_.reset(ubrk_clone(word_rules(), &status));
  if (U_FAILURE(status)) unavailable(status);
}

IcuSegmenter::~IcuSegmenter() = default;

void IcuSegmenter::segment(std::string_view run, WordSink& sink) {
  if (!may_hold_words(run)) {  // not worth the break iterator's setting up
    clock_.advance(run.size());
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  UText stack_text = UTEXT_INITIALIZER;
  const std::unique_ptr<UText, TextCloser> text(
      utext_openUTF8(&stack_text, run.data(), static_cast<std::int64_t>(run.size()), &status));
  ubrk_setUText(iterator_.get(), text.get(), &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Word segmentation failed: ") + u_errorName(status) + ".");
  }
  std::int32_t start = ubrk_first(iterator_.get());
  for (std::int32_t end = ubrk_next(iterator_.get()); end != UBRK_DONE;
       start = end, end = ubrk_next(iterator_.get())) {
    const auto segment =
        run.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (is_word(ubrk_getRuleStatus(iterator_.get()), segment)) sink.word(segment);
    clock_.advance(segment.size());
  }
}

}  // namespace talvenor::words
