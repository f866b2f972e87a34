/*
 * Hands buffered text to take_, either all of it or up to a character boundary, while keeping the
 * counts that size() and last_byte() read.
 */
#include "documents/common/text_outlet.hpp"

#include "base/utf8.hpp"

namespace talvenor::documents {

void TextOutlet::hand_on_all_but_the_last_character() {
  // Cutting at size - 1 always keeps the last byte back.
  const std::size_t cut = base::utf8_piece_end(text_, 0, text_.size() - 1);
  if (cut == 0) return;
  take_(std::string_view(text_).substr(0, cut));
  handed_on_ += cut;
  last_handed_on_ = text_[cut - 1];
  text_.erase(0, cut);
}

void TextOutlet::finish() {
  if (text_.empty()) return;
  take_(text_);
  handed_on_ += text_.size();
  last_handed_on_ = text_.back();
  text_.clear();
}

}  // namespace talvenor::documents
