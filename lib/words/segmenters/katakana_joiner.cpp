/*
 * Passes words that are not wholly katakana straight through, and buffers katakana words by
 * appending each to an owned copy while it starts exactly where the previous one ended in memory;
 * flush hands that copy on as one word.
 */
#include "words/segmenters/katakana_joiner.hpp"

#include "base/utf8.hpp"

namespace talvenor::words {

bool is_katakana(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const base::CodePoint c = base::code_point_at(text, position);
    const bool katakana =
        (c.value >= 0x30A1 && c.value <= 0x30FA) || (c.value >= 0x30FC && c.value <= 0x30FF) ||
        (c.value >= 0x31F0 && c.value <= 0x31FF) || (c.value >= 0xFF66 && c.value <= 0xFF9F);
    if (!katakana) return false;
    position += c.length;
  }
  // An empty text passes the loop but is not katakana, so an empty word never joins or starts a
  // chain.
  return !text.empty();
}

void KatakanaJoiner::word(std::string_view word) {
  if (!is_katakana(word)) {
    flush();
    sink_.word(word);
    return;
  }
  // A katakana word that is not adjacent ends the old chain first; pending_ must be a copy because
  // the joined word spans several views.
  if (!pending_.empty() && word.data() != pending_end_) flush();
  pending_.append(word);
  pending_end_ = word.data() + word.size();
}

void KatakanaJoiner::flush() {
  if (!pending_.empty()) sink_.word(pending_);
  pending_.clear();
  pending_end_ = nullptr;
}

}  // namespace talvenor::words
