#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace talvenor::bench {

// About `bytes` bytes of UTF-8 prose for scale runs: paragraphs of English-like words drawn
// from a large vocabulary with a few very common ones, every fifth paragraph in Chinese, so
// that both the ASCII scanner and ICU's dictionary segmentation take their share. The same
// seed gives the same text.
std::string scale_text(std::size_t bytes, std::uint64_t seed = 1);

// About `bytes` bytes of words of four to nine random letters, nearly all of them distinct:
// the worst case for counting words.
std::string distinct_words_text(std::size_t bytes, std::uint64_t seed = 1);

// One paragraph of the text at a time, for writers that stream.
class ScaleTextSource {
 public:
  explicit ScaleTextSource(std::uint64_t seed = 1);
  // The next paragraph, without its line end.
  std::string next_paragraph();

 private:
  std::uint64_t state_;
  std::size_t paragraphs_ = 0;
  std::uint64_t next();
  std::string english_word();
  std::string chinese_phrase();
};

}  // namespace talvenor::bench

namespace talvenor::bench {

// A chat export, one message at a time: a header line (date, time, sender and number) and a
// line or two of Chinese with English words, numbers and the odd link mixed in. The same seed
// gives the same text.
class ChatTextSource {
 public:
  explicit ChatTextSource(std::uint64_t seed = 1);
  // The next message, its header line and its text, each line ended by "\n".
  std::string next_message();

 private:
  std::uint64_t state_;
  std::uint64_t seconds_ = 0;
  std::uint64_t next();
  std::string header();
  std::string chinese_word();
  void append_line(std::string& message);
};

}  // namespace talvenor::bench
