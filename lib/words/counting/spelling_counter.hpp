#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/interruption.hpp"
#include "words/counting/text_map.hpp"
#include "words/counting/word_rank.hpp"
#include "words/word_limits.hpp"

namespace talvenor::words {

using SpellingTallies = TextMap<Tally>;

// `word` without a trailing English possessive ('s or ’s), which ends in 's' or 'S'.
std::string_view without_possessive(std::string_view word);

// Tallies occurrences by their exact spelling, one hash look-up a word, in memory bounded by
// the text's size: once `limit` distinct spellings are held, all but the half that ranks first
// are forgotten, as lossy counting does. A word frequent enough to be drawn is seldom among
// them; its count can only come out a little low. A trailing English possessive is dropped
// first; words of one byte or more than max_word_bytes are not counted.
class SpellingCounter {
 public:
  // `most_words` bounds the number of words the text can hold.
  SpellingCounter(std::size_t limit, std::size_t most_words, const base::Interruption& clock);

  // Called for every word of a text, so inline.
  void add(std::string_view word) {
    if (word.ends_with('s') || word.ends_with('S')) word = without_possessive(word);
    if (word.size() < 2 || word.size() > max_word_bytes) return;  // one byte is one character
    Tally& tally = tallies_[word];
    if (tally.count == 0) tally.first_seen = occurrences_;
    ++tally.count;
    ++occurrences_;
    if (tallies_.size() >= limit_) forget_rare_spellings();
  }

  // Adds the tallies a later section of the text counted, whose first_seen count from the
  // section's start, and then the section's `words`: the same as adding its words one by one,
  // but where rare spellings are forgotten. Tallies of a spelling added first here count
  // only its section's `count`.
  void add_section(const SpellingTallies& section, std::int64_t words);
  // Counts `count` more of a spelling that is already a word, from a later section.
  void add_more(std::string_view spelling, std::int64_t count);

  // Forgets every tally, keeping the room they took.
  void clear() {
    tallies_.clear();
    occurrences_ = 0;
  }

  const SpellingTallies& tallies() const { return tallies_; }
  SpellingTallies take_tallies() { return std::move(tallies_); }
  std::int64_t occurrences() const { return occurrences_; }

 private:
  void forget_rare_spellings();

  SpellingTallies tallies_;
  std::size_t limit_;
  const base::Interruption& clock_;
  std::int64_t occurrences_ = 0;
};

// How many distinct spellings are held at most for a text of this size: one for every 128
// bytes, at least a long book's vocabulary, and at most a number whose tallies fit in a few
// tens of megabytes whatever the text's size.
std::size_t spelling_limit(std::uint64_t text_bytes);

}  // namespace talvenor::words
