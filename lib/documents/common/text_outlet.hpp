#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/read_document.hpp"

namespace talvenor::documents {

// Where a reader puts the text it makes: gathered into pieces of about a mebibyte, each handed
// to `take` once it is full, so that a document's text is never held whole. Appended text is
// made of whole characters; a piece ends between two of them all the same, even if the last
// one has not come whole yet.
class TextOutlet {
 public:
  static constexpr std::size_t piece_bytes = std::size_t{1} << 20;

  explicit TextOutlet(const TextPieces& take) : take_(take) {}

  // The text not handed on yet: append to it, then call hand_on_full_piece.
  std::string& text() { return text_; }
  void append(std::string_view text) {
    text_ += text;
    hand_on_full_piece();
  }
  void hand_on_full_piece() {
    if (text_.size() >= piece_bytes) hand_on_all_but_the_last_character();
  }
  // Hands on what is left; call it once, after the last text.
  void finish();

  // Every byte appended so far, handed on or not.
  std::uint64_t size() const { return handed_on_ + text_.size(); }
  bool empty() const { return size() == 0; }
  // The last byte appended, '\0' before the first.
  char last_byte() const { return text_.empty() ? last_handed_on_ : text_.back(); }

 private:
  void hand_on_all_but_the_last_character();

  const TextPieces& take_;
  std::string text_;
  std::uint64_t handed_on_ = 0;
  char last_handed_on_ = '\0';
};

// The whole text that `read` hands to the TextPieces it is called with, in one string.
template <class Read>
std::string gathered_text(Read read) {
  std::string text;
  const TextPieces take = [&text](std::string_view piece) {
    if (text.empty()) {
      text = piece;
    } else {
      text += piece;
    }
  };
  read(take);
  return text;
}

}  // namespace talvenor::documents
