/*
 * Guesses a text's Latin-script language. Over its 256 most frequent spellings, it adds each
 * spelling's count to every Latin-script language whose stop list holds the folded form, then
 * takes the language with the largest sum.
 */
#include "words/counting/text_language.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "words/counting/stop_lists.hpp"
#include "words/counting/word_folding.hpp"

namespace talvenor::words {
namespace {

// Stop words lead the counts of any text of some length: the few hundred most frequent
// spellings hold them all.
constexpr std::size_t spellings_looked_at = 256;

using Spelling = std::pair<std::string_view, Tally>;

// nth_element moves the 256 best-ranked spellings to the front in linear time, in no order among
// themselves. ranks_before breaks ties by first_seen, so which spellings stay does not depend on
// the map's order. The views point into the keys of tallies.
std::vector<Spelling> most_frequent(const SpellingTallies& tallies) {
  std::vector<Spelling> spellings;
  spellings.reserve(tallies.size());
  tallies.for_each([&](std::string_view spelling, const Tally& tally) {
    spellings.emplace_back(spelling, tally);
  });
  if (spellings.size() > spellings_looked_at) {
    const auto last = spellings.begin() + spellings_looked_at;
    std::nth_element(
        spellings.begin(), last, spellings.end(),
        [](const Spelling& a, const Spelling& b) { return ranks_before(a.second, b.second); });
    spellings.erase(last, spellings.end());
  }
  return spellings;
}

}  // namespace

Language latin_language(const SpellingTallies& tallies) {
  constexpr auto first = static_cast<std::size_t>(first_latin_language);
  constexpr auto last = static_cast<std::size_t>(last_latin_language);
  std::array<std::int64_t, last + 1> hits{};
  for (const auto& [spelling, tally] : most_frequent(tallies)) {
    const std::uint32_t languages = stop_list_languages(folded(spelling));
    for (std::size_t language = first; language <= last; ++language) {
      // hits is indexed by Language value, and a spelling on several lists adds its count to each.
      // A spelling counted 500 on one list and another counted 300 on two other lists give sums of
      // 500, 300 and 300.
      if ((languages >> language & 1) != 0) hits[language] += tally.count;
    }
  }
  // max_element returns the first of equal maxima, so ties, and a text with no hits at all, go to
  // the lowest language from first_latin_language on.
  const auto best = std::max_element(hits.begin() + first, hits.end());
  return static_cast<Language>(best - hits.begin());
}

}  // namespace talvenor::words
