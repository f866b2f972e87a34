#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/interruption.hpp"
#include "words/words.hpp"

namespace talvenor::words {

// Counts the words of a text that comes in pieces, as count_words counts the whole text at
// once, in memory that does not grow with the text: the text's lines, as its structure
// (surveyed from its first lines) leaves them, are gathered into sections of whole lines, a
// long text's sections are counted on worker threads, and their counts are added in the
// text's order, so the words and counts do not depend on how many threads there are or where
// the pieces end. A text of under 8 MiB is counted on the caller's thread. As with
// count_words, a text that is all structure (header lines, addresses) is counted unfiltered.
//
// `expected_bytes` is about how long the text is (it sets how many distinct spellings are kept
// and, unless `threads` says, whether workers serve); `threads` is how many threads count
// (1: the caller's alone), 0 for one worker per core once the text is long. The interruption
// point is called on the caller's thread only, every few milliseconds of work or of waiting
// for the workers.
class WordCounter {
 public:
  // The blocks of whole lines that count_words hands its segmenters.
  static constexpr std::size_t default_section_bytes = std::size_t{1} << 20;

  WordCounter(std::uint64_t expected_bytes, const base::Interruption& interruption_point,
              unsigned threads = 0, std::size_t section_bytes = default_section_bytes);
  ~WordCounter();
  WordCounter(const WordCounter&) = delete;
  WordCounter& operator=(const WordCounter&) = delete;

  // The next piece of UTF-8 text; it ends between two characters.
  void add(std::string_view piece);
  // The words, as count_words gives them; call it once, after the last piece.
  std::vector<WordCount> finish(std::size_t max_words, const WordFilter& drawable = {});

 private:
  struct Sections;
  std::unique_ptr<Sections> sections_;
};

}  // namespace talvenor::words
