#include "job/document_words.hpp"

#include <algorithm>

#include "documents/read_document.hpp"

namespace talvenor {

DocumentWords::DocumentWords(const std::optional<std::string>& document,
                             std::uint64_t expected_bytes, base::Interruption interruption_point)
    : expected_bytes_(expected_bytes), interruption_point_(std::move(interruption_point)) {
  if (expected_bytes_ > whole_text_bytes) {
    count_from_now_on();
  } else if (documents::text_follows_file_size(document)) {
    // Short and read whole, where its bytes were decoded.
    text_ = documents::read_document(document, interruption_point_);
    end_last_line();
    return;
  }
  documents::read_document(
      document, [this](std::string_view piece) { add(piece); }, interruption_point_);
}

// Words are counted line by line, each line as if it ended in a line break: one given to the
// last line where the text has room for it lets the lines be counted where they lie, none
// copied to end it.
void DocumentWords::end_last_line() {
  if (!text_.empty() && text_.back() != '\n' && text_.size() < text_.capacity()) {
    text_.push_back('\n');
  }
}

void DocumentWords::add(std::string_view piece) {
  if (counter_) {
    counter_->add(piece);
    return;
  }
  if (text_.empty()) {
    text_ = piece;
  } else {
    text_ += piece;
  }
  if (text_.size() > whole_text_bytes) count_from_now_on();
}

void DocumentWords::count_from_now_on() {
  counter_.emplace(std::max<std::uint64_t>(expected_bytes_, text_.size()), interruption_point_);
  counter_->add(text_);
  std::string().swap(text_);
}

void DocumentWords::draw_in(wordcloud::WordCloud& cloud) {
  if (counter_) {
    cloud.generate(*counter_);
  } else {
    cloud.generate(text_);
  }
}

}  // namespace talvenor
