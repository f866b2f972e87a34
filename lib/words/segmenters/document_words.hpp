#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "words/segmenters/chinese_dictionary.hpp"
#include "words/segmenters/simplified_forms.hpp"

namespace talvenor::words {

// Two-character Chinese words of one document that the dictionary lacks, found in the
// document's own statistics: a pair of characters that recurs often, between many different
// characters on either side, and whose characters seldom occur apart (贾母 in a novel, before
// 笑, 道, 听, 便, 又 and after 见, 与, 给). Looked up in simplified form.
class DocumentWords {
 public:
  bool empty() const { return words_.empty(); }

  // The word's log-probability in the document, or +1 when the pair is none of its words.
  double log_probability(char32_t first, char32_t second) const;

  struct Word {
    std::uint32_t key;
    double log_probability;
  };

 private:
  friend class DocumentWordFinder;
  std::vector<Word> words_;  // ascending by key
};

// Gathers the statistics of a text that comes in blocks, in order, within a bounded table:
// pairs first seen once it is three quarters full are not counted, so the result depends on
// the text alone. Pairs that hold a character of grammar, and pairs the dictionary knows as a
// word, are never words of the document.
class DocumentWordFinder {
 public:
  // `text_bytes`, the size of the whole text, sizes the table: a character of Chinese takes
  // three bytes, and a text holds far fewer distinct pairs than characters (a novel of 700,000
  // holds 100,000). Its most is 4 MiB.
  DocumentWordFinder(std::size_t text_bytes, const ChineseDictionary& dictionary,
                     const SimplifiedForms& forms);

  void add(std::string_view block);
  // The words, once the last block is added.
  DocumentWords words();

 private:
  struct Pair {
    std::uint32_t key = 0;  // 0: an empty slot
    std::uint32_t count = 0;
    std::uint32_t before = 0;  // one bit for each kind of character seen before it
    std::uint32_t after = 0;   // and after it
  };
  void next_character(char32_t c);
  void count_pair(char32_t first, char32_t second, char32_t before, char32_t after);
  void grow();
  bool is_word(const Pair& pair) const;

  const ChineseDictionary& dictionary_;
  const SimplifiedForms& forms_;
  std::size_t capacity_;
  std::vector<Pair> pairs_;  // open addressing, allocated at the first pair
  std::size_t used_ = 0;
  std::vector<std::uint32_t> character_counts_;
  std::uint64_t characters_ = 0;
  // The last three characters seen (0 for any but Han), of which the last two make the pair
  // counted once the next one tells what follows it: a block may end within a run.
  std::array<char32_t, 3> window_{};
};

}  // namespace talvenor::words
