#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Whether the text holds a variation selector (U+FE00..FE0F, U+E0100..E01EF).
bool holds_variation_selector(std::string_view text);

// A run of text without its variation selectors, which the dictionaries do not know (葛󠄀飾区
// is 葛飾区 with a selector after 葛), and the way back to the text as written.
class WithoutVariationSelectors {
 public:
  explicit WithoutVariationSelectors(std::string_view written);

  std::string_view text() const { return text_; }

  // The written text of `word`, a view into text(), with the selectors that follow its
  // characters; a view of anything else is given back as it is.
  std::string_view written(std::string_view word) const;

 private:
  std::string_view written_;
  std::string text_;
  std::vector<std::size_t> written_offsets_;  // of each byte of text_, and of its end
};

// Passes words found in WithoutVariationSelectors::text() on as they were written.
class WrittenWords final : public WordSink {
 public:
  WrittenWords(const WithoutVariationSelectors& run, WordSink& sink) : run_(run), sink_(sink) {}
  void word(std::string_view word) override { sink_.word(run_.written(word)); }

 private:
  const WithoutVariationSelectors& run_;
  WordSink& sink_;
};

}  // namespace talvenor::words
