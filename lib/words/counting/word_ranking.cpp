#include "words/counting/word_ranking.hpp"

#include <algorithm>
#include <string>

#include "words/counting/stop_words.hpp"
#include "words/counting/word_folding.hpp"

namespace talvenor::words {
namespace {

constexpr std::size_t distinct_words_between_interruptions = 4096;

// All the spellings that fold to one word.
struct WordGroup {
  Tally tally;
  std::string_view shown;  // the spelling that ranks first
  Tally shown_tally;
};

using WordGroups = TextMap<WordGroup>;

void add_spelling(WordGroup& group, std::string_view spelling, const Tally& tally) {
  if (group.tally.count == 0) {
    group = {tally, spelling, tally};
    return;
  }
  group.tally.count += tally.count;
  group.tally.first_seen = std::min(group.tally.first_seen, tally.first_seen);
  if (ranks_before(tally, group.shown_tally)) {
    group.shown = spelling;
    group.shown_tally = tally;
  }
}

// The spellings' keys must outlive the groups, which point into them.
WordGroups group_spellings(const SpellingTallies& tallies, const base::Interruption& clock) {
  WordGroups groups([&clock] { clock(); });
  groups.reserve(tallies.size());
  std::size_t seen = 0;
  tallies.for_each([&](std::string_view spelling, const Tally& tally) {
    if (++seen % distinct_words_between_interruptions == 0) clock();
    if (!worth_drawing(spelling)) return;
    const std::string key = folded(spelling);
    if (is_stop_word(key)) return;
    add_spelling(groups[key], spelling, tally);
  });
  return groups;
}

}  // namespace

std::vector<WordCount> rank_words(const SpellingTallies& tallies, std::size_t max_words,
                                  const base::Interruption& clock, const WordFilter& drawable) {
  const WordGroups groups = group_spellings(tallies, clock);
  std::vector<const WordGroup*> ranked;
  ranked.reserve(groups.size());
  groups.for_each([&](std::string_view, const WordGroup& group) { ranked.push_back(&group); });
  // A heap with the first-ranked word on top: taking words from it costs in proportion to
  // those taken, however many are refused on the way.
  const auto ranks_below = [](const WordGroup* a, const WordGroup* b) {
    return ranks_before(b->tally, a->tally);
  };
  std::make_heap(ranked.begin(), ranked.end(), ranks_below);
  std::vector<WordCount> words;
  words.reserve(std::min(max_words, ranked.size()));
  for (auto end = ranked.end(); end != ranked.begin() && words.size() < max_words; --end) {
    if ((ranked.end() - end) % distinct_words_between_interruptions == 0) clock();
    std::pop_heap(ranked.begin(), end, ranks_below);
    const WordGroup& best = **(end - 1);
    if (drawable && !drawable(best.shown)) continue;
    words.push_back({std::string(best.shown), best.tally.count});
  }
  return words;
}

}  // namespace talvenor::words
