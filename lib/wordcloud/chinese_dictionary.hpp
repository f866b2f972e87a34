#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvenor::wordcloud {

// A trie of Chinese words with their frequencies, read in place from its compiled form (see
// dictionary/compile_chinese_dictionary.py for the layout).
class ChineseDictionary {
 public:
  using Node = std::uint32_t;
  static constexpr Node root = 0;
  static constexpr Node none = 0;  // the root is nobody's child

  // The dictionary built into the program; checked and indexed on first use.
  static const ChineseDictionary& built_in();

  // Throws std::runtime_error when `data` is not a well-formed compiled dictionary.
  explicit ChineseDictionary(std::span<const unsigned char> data);

  // The node reached from `node` by the character `c`, or `none`.
  Node child(Node node, char32_t c) const;

  // How often the word that ends at `node` occurs; 0 when no word ends there.
  std::uint32_t frequency(Node node) const { return read(frequencies_, node); }

  // The sum of all the words' frequencies.
  std::uint64_t total() const { return total_; }

 private:
  static std::uint32_t read(const unsigned char* array, std::size_t index);

  const unsigned char* code_points_ = nullptr;
  const unsigned char* frequencies_ = nullptr;
  const unsigned char* first_child_ = nullptr;
  std::uint32_t node_count_ = 0;
  std::uint64_t total_ = 0;
  // The root's child for each code point of the common ideographs, looked up directly.
  std::vector<Node> common_roots_;
};

}  // namespace talvenor::wordcloud
