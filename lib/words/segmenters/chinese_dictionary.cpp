/*
 * Reads a compiled trie of Chinese words in place. The constructor checks the header and the total
 * size, then keeps pointers to four arrays. child either indexes the root's common ideographs
 * directly or binary-searches the slice of code points bounded by first_child. Any damage found
 * throws through malformed.
 */
#include "words/segmenters/chinese_dictionary.hpp"

#include <stdexcept>
#include <string_view>

#include "words/segmenters/compiled_tables.hpp"

namespace talvenor::words {
namespace {

constexpr std::string_view magic = "TVZH";
constexpr std::uint32_t version = 2;
constexpr std::size_t header_bytes = 32;
constexpr char32_t common_first = 0x3400;
constexpr char32_t common_last = 0x9FFF;
constexpr std::uint64_t common_count = common_last - common_first + 1;

[[noreturn]] void malformed() {
  throw std::runtime_error("The built-in Chinese dictionary is damaged.");
}

}  // namespace

ChineseDictionary::ChineseDictionary(std::span<const unsigned char> data) {
  if (!has_header(data, magic, version, header_bytes)) malformed();
  // Header fields sit at index times size: the node count at byte 8, the total at byte 16 and the
  // unknown log-probability at byte 24.
  node_count_ = read_at<std::uint32_t>(data.data(), 2);
  const auto total = read_at<std::uint64_t>(data.data(), 2);
  unknown_log_probability_ = read_at<double>(data.data(), 3);
  const std::uint64_t nodes = node_count_;
  // For 10 nodes this is 80 bytes of doubles, 40 of code points and 44 of child starts, plus 27648
  // * 4 for the common roots, 110756 bytes in all.
  const std::uint64_t arrays_bytes = nodes * 8 + nodes * 4 + (nodes + 1) * 4 + common_count * 4;
  if (nodes == 0 || data.size() - header_bytes != arrays_bytes || total == 0) malformed();
  log_probabilities_ = data.data() + header_bytes;
  code_points_ = log_probabilities_ + nodes * 8;
  first_children_ = code_points_ + nodes * 4;
  common_roots_ = first_children_ + (nodes + 1) * 4;
  // Checks the root's child range now, so a damaged root throws at construction.
  first_child(root);
}

// The first child of `node`; its children end where those of the next node begin. Children
// lie after their parent, in range, in order: a node whose do not is damaged.
std::uint32_t ChineseDictionary::first_child(Node node) const {
  const auto first = read_at<std::uint32_t>(first_children_, node);
  const auto end = read_at<std::uint32_t>(first_children_, std::size_t{node} + 1);
  // Because children lie after their parent, no child is node 0, which lets `none` share the
  // root's value.
  if (first > end || end > node_count_ || (first <= node && first != end)) malformed();
  return first;
}

double ChineseDictionary::log_probability(Node node) const {
  return read_at<double>(log_probabilities_, node);
}

ChineseDictionary::Node ChineseDictionary::child(Node node, char32_t c) const {
  if (node == root && c >= common_first && c <= common_last) {
    // An entry of 0 means the root has no such child, and it is returned as `none`.
    const auto found = read_at<std::uint32_t>(common_roots_, c - common_first);
    if (found >= node_count_) malformed();
    return found;
  }
  if (node >= node_count_) malformed();
  const std::uint32_t end = read_at<std::uint32_t>(first_children_, std::size_t{node} + 1);
  const std::uint32_t found = find_code_point(code_points_, first_child(node), end, c);
  // find_code_point returns `end` when `c` is absent.
  return found == end ? none : found;
}

}  // namespace talvenor::words
