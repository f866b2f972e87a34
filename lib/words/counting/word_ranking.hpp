#pragma once

#include <cstddef>
#include <vector>

#include "base/interruption.hpp"
#include "words/counting/spelling_counter.hpp"
#include "words/words.hpp"

namespace talvenor::words {

// The `max_words` words that rank first among the tallied spellings: the spellings that fold
// to one word are counted together and shown as the one that ranks first among them; those
// not worth drawing, stop words and those `drawable` (when given) refuses are left out.
std::vector<WordCount> rank_words(const SpellingTallies& tallies, std::size_t max_words,
                                  const base::Interruption& clock, const WordFilter& drawable = {});

}  // namespace talvenor::words
