#include "words/counting/spelling_counter.hpp"

#include <algorithm>
#include <vector>

#include "words/word_limits.hpp"

namespace talvenor::words {

std::string_view without_possessive(std::string_view word) {
  // Most words that end in 's' have no apostrophe before it: the byte there tells at once
  // (the last byte of ’ is 0x99).
  if (word.size() < 3 || (word[word.size() - 2] != '\'' && word[word.size() - 2] != '\x99')) {
    return word;
  }
  for (const std::string_view apostrophe : {std::string_view("'"), std::string_view("\u2019")}) {
    const std::size_t suffix = apostrophe.size() + 1;
    if (word.size() > suffix && (word.back() == 's' || word.back() == 'S') &&
        word.substr(word.size() - suffix, apostrophe.size()) == apostrophe) {
      return word.substr(0, word.size() - suffix);
    }
  }
  return word;
}

SpellingCounter::SpellingCounter(std::size_t limit, std::size_t most_words,
                                 const base::Interruption& clock)
    : tallies_([&clock] { clock(); }), limit_(limit), clock_(clock) {
  // Room only, no pages touched: a large table's entries are then never copied.
  tallies_.reserve_entries(std::min(limit, most_words));
}

void SpellingCounter::add_section(const SpellingTallies& section, std::int64_t words) {
  section.for_each([&](std::string_view spelling, const Tally& counted) {
    Tally& tally = tallies_[spelling];
    if (tally.count == 0) tally.first_seen = occurrences_ + counted.first_seen;
    tally.count += counted.count;
    if (tallies_.size() >= limit_) forget_rare_spellings();
  });
  occurrences_ += words;
}

void SpellingCounter::add_more(std::string_view spelling, std::int64_t count) {
  if (spelling.size() < 2 || spelling.size() > max_word_bytes) return;
  Tally& tally = tallies_[spelling];
  if (tally.count == 0) tally.first_seen = occurrences_;
  tally.count += count;
  if (tallies_.size() >= limit_) forget_rare_spellings();
}

// Keeps the half of the limit that ranks first.
void SpellingCounter::forget_rare_spellings() {
  std::vector<Tally> ranked;
  ranked.reserve(tallies_.size());
  tallies_.for_each([&](std::string_view, const Tally& tally) { ranked.push_back(tally); });
  clock_();
  const auto last_kept = ranked.begin() + static_cast<std::ptrdiff_t>(limit_ / 2 - 1);
  std::nth_element(ranked.begin(), last_kept, ranked.end(), ranks_before);
  const Tally cut = *last_kept;
  tallies_.retain_if([&](const Tally& tally) { return !ranks_before(cut, tally); });
}

// One for every 128 bytes of the text, so that the tallies and their grouping (some 200
// bytes a spelling in all) stay within about twice the text's size; never fewer than a long
// book's vocabulary needs, and never so many that a text of hundreds of megabytes needs
// hundreds for its tallies.
std::size_t spelling_limit(std::uint64_t text_bytes) {
  constexpr std::uint64_t least = std::uint64_t{1} << 18;
  constexpr std::uint64_t most = std::uint64_t{1} << 19;
  return static_cast<std::size_t>(std::clamp(text_bytes / 128, least, most));
}

}  // namespace talvenor::words
