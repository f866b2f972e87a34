#include "words/segmenters/document_words.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "words/segmenters/grammar_characters.hpp"

namespace talvenor::words {
namespace {

// The characters counted: the common ideographs, each in 15 bits of a pair's key.
constexpr char32_t first_counted = 0x3400;
constexpr char32_t last_counted = 0x9FFF;
constexpr std::size_t counted = last_counted - first_counted + 1;

// A word of the document recurs this often, after and before at least about this many kinds
// of character (as a 32-bit sketch of them counts: 12 bits set stand for about 15 kinds), and
// this large a share of the rarer of its characters' occurrences are in it. A chapter of a
// novel finds its main name so; a whole novel, some fifty names and a few pairs of words.
constexpr std::uint32_t least_count = 30;
constexpr int least_neighbour_bits = 12;
constexpr std::uint32_t least_share_tenths = 3;

constexpr std::size_t least_capacity = 1024;
constexpr std::size_t most_capacity = std::size_t{1} << 18;

// Counts stop here rather than wrap, in texts of billions of characters.
constexpr std::uint32_t most_counted = 0xFFFFFFFF;

bool counts(char32_t c) { return c >= first_counted && c <= last_counted; }

std::uint32_t key_of(char32_t first, char32_t second) {
  return (first - first_counted + 1) << 15 | (second - first_counted + 1);
}

char32_t first_of(std::uint32_t key) { return (key >> 15) - 1 + first_counted; }
char32_t second_of(std::uint32_t key) { return (key & 0x7FFF) - 1 + first_counted; }

std::uint32_t hash(std::uint32_t value) { return value * 0x9E3779B1U; }

// The bit that stands for a neighbour (0: none, the run's edge).
std::uint32_t neighbour_bit(char32_t c) { return std::uint32_t{1} << (hash(c + 1) >> 27); }

}  // namespace

double DocumentWords::log_probability(char32_t first, char32_t second) const {
  if (!counts(first) || !counts(second)) return 1;
  const std::uint32_t key = key_of(first, second);
  const auto found =
      std::lower_bound(words_.begin(), words_.end(), key,
                       [](const Word& word, std::uint32_t k) { return word.key < k; });
  return found != words_.end() && found->key == key ? found->log_probability : 1;
}

DocumentWordFinder::DocumentWordFinder(std::size_t text_bytes, const ChineseDictionary& dictionary,
                                       const SimplifiedForms& forms)
    : dictionary_(dictionary),
      forms_(forms),
      capacity_(std::bit_ceil(std::clamp(text_bytes / 12, least_capacity, most_capacity))) {}

// ASCII, which holds no pair, is passed over eight bytes at a time: one edge stands for all.
void DocumentWordFinder::add(std::string_view block) {
  for (std::size_t position = 0; position < block.size();) {
    if (static_cast<unsigned char>(block[position]) < 0x80) {
      position = base::ascii_end(block, position);
      next_character(0);
      continue;
    }
    const base::CodePoint c = base::code_point_at(block, position);
    position += c.length;
    const char32_t simplified = c.value < 0 ? 0 : forms_.of(static_cast<char32_t>(c.value));
    next_character(counts(simplified) ? simplified : 0);
  }
}

void DocumentWordFinder::next_character(char32_t c) {
  if (c != 0) {
    if (character_counts_.empty()) character_counts_.assign(counted, 0);
    std::uint32_t& count = character_counts_[c - first_counted];
    if (count != most_counted) ++count;
    ++characters_;
  }
  const auto [before, first, second] = window_;
  if (first != 0 && second != 0 && !is_grammar_character(first) && !is_grammar_character(second)) {
    count_pair(first, second, before, c);
  }
  window_ = {first, second, c};
}

void DocumentWordFinder::count_pair(char32_t first, char32_t second, char32_t before,
                                    char32_t after) {
  if (pairs_.empty()) pairs_.resize(least_capacity);
  if (used_ >= pairs_.size() / 4 * 3 && pairs_.size() < capacity_) grow();
  const std::uint32_t key = key_of(first, second);
  const std::size_t mask = pairs_.size() - 1;
  for (std::size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
    Pair& pair = pairs_[slot];
    if (pair.key == 0) {
      if (used_ >= capacity_ / 4 * 3) return;  // full: no new pairs
      pair.key = key;
      ++used_;
    }
    if (pair.key == key) {
      if (pair.count != most_counted) ++pair.count;
      pair.before |= neighbour_bit(before);
      pair.after |= neighbour_bit(after);
      return;
    }
  }
}

// The table starts small and doubles up to its capacity, so a text of few pairs touches
// little memory; which pairs are counted depends on the capacity alone.
void DocumentWordFinder::grow() {
  std::vector<Pair> pairs(pairs_.size() * 2);
  const std::size_t mask = pairs.size() - 1;
  for (const Pair& pair : pairs_) {
    if (pair.key == 0) continue;
    std::size_t slot = hash(pair.key) & mask;
    while (pairs[slot].key != 0) slot = (slot + 1) & mask;
    pairs[slot] = pair;
  }
  pairs_ = std::move(pairs);
}

bool DocumentWordFinder::is_word(const Pair& pair) const {
  if (pair.count < least_count || std::popcount(pair.before) < least_neighbour_bits ||
      std::popcount(pair.after) < least_neighbour_bits) {
    return false;
  }
  const char32_t first = first_of(pair.key);
  const char32_t second = second_of(pair.key);
  const std::uint32_t rarer =
      std::min(character_counts_[first - first_counted], character_counts_[second - first_counted]);
  if (std::uint64_t{pair.count} * 10 < std::uint64_t{rarer} * least_share_tenths) return false;
  const ChineseDictionary::Node node = dictionary_.child(ChineseDictionary::root, first);
  if (node == ChineseDictionary::none) return true;
  const ChineseDictionary::Node word = dictionary_.child(node, second);
  return word == ChineseDictionary::none || !dictionary_.is_word(word);
}

DocumentWords DocumentWordFinder::words() {
  next_character(0);  // the text's end ends the last run
  DocumentWords found;
  for (const Pair& pair : pairs_) {
    if (pair.key != 0 && is_word(pair)) {
      const double share = static_cast<double>(pair.count) / static_cast<double>(characters_);
      found.words_.push_back({pair.key, std::log(share)});
    }
  }
  std::sort(
      found.words_.begin(), found.words_.end(),
      [](const DocumentWords::Word& a, const DocumentWords::Word& b) { return a.key < b.key; });
  return found;
}

}  // namespace talvenor::words
