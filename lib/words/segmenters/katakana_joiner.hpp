#pragma once

#include <string>
#include <string_view>

#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Passes words on, joining adjacent words written wholly in katakana into one: a segmenter
// that does not know a loanword cuts it apart (ディス トリ ビュ ー ション), but a loanword is
// one word however long. Words are adjacent when one ends where the next begins in memory.
class KatakanaJoiner final : public WordSink {
 public:
  explicit KatakanaJoiner(WordSink& sink) : sink_(sink) {}
  void word(std::string_view word) override;
  // Ends any pending word: what follows is not adjacent to it.
  void flush();

 private:
  WordSink& sink_;
  std::string pending_;
  const char* pending_end_ = nullptr;
};

// Whether `text` is one or more katakana characters, the prolonged sound mark among them.
bool is_katakana(std::string_view text);

}  // namespace talvenor::words
