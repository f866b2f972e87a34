#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/interruption.hpp"
#include "wordcloud/word_cloud.hpp"
#include "words/word_counter.hpp"

namespace talvenor {

// A document's words: its text held whole while it is short, so that its words are counted at
// once, and counted as the text comes once it is long, so that memory does not grow with it
// whatever the document's file size says (a small DOCX may hold a long text).
class DocumentWords {
 public:
  // A text longer than this is counted as it comes.
  static constexpr std::uint64_t whole_text_bytes = std::uint64_t{8} << 20;

  // Reads the document with `interruption_point`; `expected_bytes` is about how long its text
  // is (its file's size), and a text expected longer than whole_text_bytes is counted from its
  // first piece on.
  DocumentWords(const std::optional<std::string>& document, std::uint64_t expected_bytes,
                base::Interruption interruption_point);

  // Counts the words and lays them out in `cloud`.
  void draw_in(wordcloud::WordCloud& cloud);

 private:
  void add(std::string_view piece);
  void end_last_line();
  void count_from_now_on();

  std::uint64_t expected_bytes_;
  base::Interruption interruption_point_;
  std::string text_;
  std::optional<words::WordCounter> counter_;
};

}  // namespace talvenor
