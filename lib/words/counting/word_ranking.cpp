#include "words/counting/word_ranking.hpp"

#include <algorithm>
#include <string>

#include "words/counting/stemmers.hpp"
#include "words/counting/stop_words.hpp"
#include "words/counting/text_language.hpp"
#include "words/counting/word_folding.hpp"

namespace talvenor::words {
namespace {

constexpr std::size_t distinct_words_between_interruptions = 4096;

// All the spellings that fold to one word, or to forms of one word.
struct WordGroup {
  Tally tally;
  std::string_view shown;  // the spelling that ranks first
  Tally shown_tally;
};

using WordGroups = TextMap<WordGroup>;

// The words of a text: those that carry its topic, and its fillers, drawn only when it has
// nothing else.
struct GroupedWords {
  WordGroups topical;
  WordGroups fillers;
};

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

// The spellings' keys must outlive the groups, which point into them. A word's forms meet
// under their stem, in the language its script and the text's stop words tell.
GroupedWords group_spellings(const SpellingTallies& tallies, const base::Interruption& clock) {
  const auto tick = [&clock] { clock(); };
  GroupedWords words{WordGroups(tick), WordGroups(tick)};
  words.topical.reserve(tallies.size());
  const Language latin = latin_language(tallies);
  Stemmers stemmers;
  std::size_t seen = 0;
  tallies.for_each([&](std::string_view spelling, const Tally& tally) {
    if (++seen % distinct_words_between_interruptions == 0) clock();
    if (!worth_drawing(spelling)) return;
    const std::string key = folded(spelling);
    if (is_stop_word(key, latin)) {
      add_spelling(words.fillers[key], spelling, tally);
      return;
    }
    add_spelling(words.topical[stemmers.stem(key, language_of(key, latin))], spelling, tally);
  });
  return words;
}

// Appends to `words` the groups that rank first, until it holds `max_words`.
void take_first(const WordGroups& groups, std::size_t max_words, const base::Interruption& clock,
                const WordFilter& drawable, std::vector<WordCount>& words) {
  std::vector<const WordGroup*> ranked;
  ranked.reserve(groups.size());
  groups.for_each([&](std::string_view, const WordGroup& group) { ranked.push_back(&group); });
  // A heap with the first-ranked word on top: taking words from it costs in proportion to
  // those taken, however many are refused on the way.
  const auto ranks_below = [](const WordGroup* a, const WordGroup* b) {
    return ranks_before(b->tally, a->tally);
  };
  std::make_heap(ranked.begin(), ranked.end(), ranks_below);
  for (auto end = ranked.end(); end != ranked.begin() && words.size() < max_words; --end) {
    if ((ranked.end() - end) % distinct_words_between_interruptions == 0) clock();
    std::pop_heap(ranked.begin(), end, ranks_below);
    const WordGroup& best = **(end - 1);
    if (drawable && !drawable(best.shown)) continue;
    words.push_back({std::string(best.shown), best.tally.count});
  }
}

}  // namespace

std::vector<WordCount> rank_words(const SpellingTallies& tallies, std::size_t max_words,
                                  const base::Interruption& clock, const WordFilter& drawable) {
  const GroupedWords groups = group_spellings(tallies, clock);
  std::vector<WordCount> words;
  words.reserve(std::min(max_words, groups.topical.size()));
  take_first(groups.topical, max_words, clock, drawable, words);
  if (words.empty()) take_first(groups.fillers, max_words, clock, drawable, words);
  return words;
}

}  // namespace talvenor::words
