#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvenor::words {

// A trie of Chinese words with their frequencies, read in place from its compiled form (see
// dictionary/compile_chinese_dictionary.py for the layout).
class ChineseDictionary {
 public:
  using Node = std::uint32_t;
  static constexpr Node root = 0;
  static constexpr Node none = 0;  // the root is nobody's child

  // The dictionary built into the program; checked and indexed on first use.
  static const ChineseDictionary& built_in();
  // Its compiled form.
  static std::span<const unsigned char> built_in_data();

  // Throws std::runtime_error when `data` is not a well-formed compiled dictionary.
  explicit ChineseDictionary(std::span<const unsigned char> data);

  // The node reached from `node` by the character `c`, or `none`.
  Node child(Node node, char32_t c) const;

  // Whether a word ends at `node`, not only a longer word passes through it.
  bool is_word(Node node) const { return read(frequencies_, node) != 0; }

  // The natural logarithm of the probability of the word that ends at `node`: its frequency
  // over the sum of all the words' frequencies.
  double log_probability(Node node) const { return log_probabilities_[node]; }

  // The log-probability of a character that is no word of the dictionary: that of a word
  // seen once.
  double unknown_log_probability() const { return unknown_log_probability_; }

 private:
  static std::uint32_t read(const unsigned char* array, std::size_t index);

  const unsigned char* code_points_ = nullptr;
  const unsigned char* frequencies_ = nullptr;
  const unsigned char* first_child_ = nullptr;
  std::uint32_t node_count_ = 0;
  std::vector<double> log_probabilities_;
  double unknown_log_probability_ = 0;
  // The root's child for each code point of the common ideographs, looked up directly.
  std::vector<Node> common_roots_;
};

}  // namespace talvenor::words
