#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/interruption.hpp"
#include "words/counting/text_map.hpp"
#include "words/counting/word_rank.hpp"

namespace talvenor::words {

using SpellingTallies = TextMap<Tally>;

// Tallies occurrences by their exact spelling, one hash look-up a word, in memory bounded by
// the text's size: once `limit` distinct spellings are held, all but the half that ranks first
// are forgotten, as lossy counting does. A word frequent enough to be drawn is seldom among
// them; its count can only come out a little low. A trailing English possessive is dropped
// first; words of one byte or more than max_word_bytes are not counted.
class SpellingCounter {
 public:
  // `most_words` bounds the number of words the text can hold.
  SpellingCounter(std::size_t limit, std::size_t most_words, const base::Interruption& clock);

  void add(std::string_view word);

  const SpellingTallies& tallies() const { return tallies_; }

 private:
  void forget_rare_spellings();

  SpellingTallies tallies_;
  std::size_t limit_;
  const base::Interruption& clock_;
  std::int64_t occurrences_ = 0;
};

// How many distinct spellings are held at most for a text of this size.
std::size_t spelling_limit(std::size_t text_bytes);

}  // namespace talvenor::words
