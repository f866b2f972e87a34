#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace talvenor::words {

// A trie of Chinese words with their log-probabilities, searched where its compiled form lies
// (see dictionary/compile_chinese_dictionary.py for the layout): opening one reads its header
// alone, and a search touches only the nodes it passes.
class ChineseDictionary {
 public:
  using Node = std::uint32_t;
  static constexpr Node root = 0;
  static constexpr Node none = 0;  // the root is nobody's child

  // The dictionary built into the program.
  static const ChineseDictionary& built_in();
  // Its compiled form.
  static std::span<const unsigned char> built_in_data();

  // Throws std::runtime_error when `data` is not a compiled dictionary; a damaged node is
  // found, and refused the same way, when a search reaches it.
  explicit ChineseDictionary(std::span<const unsigned char> data);

  // The node reached from `node` by the character `c`, or `none`.
  Node child(Node node, char32_t c) const;

  // Whether a word ends at `node`, not only a longer word passes through it.
  bool is_word(Node node) const { return log_probability(node) <= 0; }

  // The natural logarithm of the probability of the word that ends at `node`: its frequency
  // over the sum of all the words' frequencies.
  double log_probability(Node node) const;

  // The log-probability of a character that is no word of the dictionary: that of a word
  // seen once.
  double unknown_log_probability() const { return unknown_log_probability_; }

 private:
  std::uint32_t first_child(Node node) const;

  const unsigned char* log_probabilities_ = nullptr;
  const unsigned char* code_points_ = nullptr;
  const unsigned char* first_children_ = nullptr;
  // The root's child for each code point of the common ideographs, looked up directly.
  const unsigned char* common_roots_ = nullptr;
  std::uint32_t node_count_ = 0;
  double unknown_log_probability_ = 0;
};

}  // namespace talvenor::words
