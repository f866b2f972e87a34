#pragma once

#include <cstdint>
#include <string_view>

#include "base/interruption.hpp"
#include "words/counting/spelling_counter.hpp"
#include "words/segmenters/word_splitter.hpp"

namespace talvenor::words {

// What one section of a text holds, counted as if the section began the text: the tallies of
// its spellings (first_seen counted from the section's start), how many words it counted, and
// what it left open for the sections after it. Sections counted apart and added in order
// (SectionedCount) count what the whole text counted at once does.
struct SectionCount {
  SpellingTallies tallies;
  std::int64_t words = 0;
  OpenPredicates predicates;
};

// Counts sections of text one after another, each on its own, on one thread at a time.
class SectionCounter {
 public:
  explicit SectionCounter(const base::Interruption& clock);

  // `section` is whole blocks of a text (text_blocks.hpp), the first starting a block.
  SectionCount count(std::string_view section);
  // A run of whole blocks of a section whose own words are `words`: the section's runs
  // counted so and added in order count what the section does.
  SectionCount count_blocks(std::string_view blocks, const DocumentWords& words);

 private:
  const base::Interruption& clock_;
  WordSplitter splitter_;
  SpellingCounter block_counter_;
};

// The counts of a whole text, its sections added in their order: the spellings (forgetting the
// rare ones past `limit`, as SpellingCounter does), and the conjugations of base forms that no
// section before has written, until one does.
class SectionedCount {
 public:
  SectionedCount(std::size_t limit, std::size_t most_words, const base::Interruption& clock);

  void add(const SectionCount& section);
  const SpellingTallies& tallies() const { return spellings_.tallies(); }

 private:
  void add_predicates(const OpenPredicates& predicates);

  SpellingCounter spellings_;
  OpenPredicates open_;
};

}  // namespace talvenor::words
