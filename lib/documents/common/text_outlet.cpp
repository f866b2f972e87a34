#include "documents/common/text_outlet.hpp"

namespace talvenor::documents {
namespace {

bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

void TextOutlet::hand_on_all_but_the_last_character() {
  // A character is at most four bytes: its first byte is among the last four.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && text_.size() - cut < 4 && continues_a_character(text_[cut])) --cut;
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
