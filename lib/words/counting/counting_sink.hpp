#pragma once

#include <string_view>

#include "words/counting/spelling_counter.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Hands every word a segmenter finds to a spelling counter.
class CountingSink final : public WordSink {
 public:
  explicit CountingSink(SpellingCounter& counter) : counter_(counter) {}
  void word(std::string_view word) override { counter_.add(word); }

 private:
  SpellingCounter& counter_;
};

}  // namespace talvenor::words
