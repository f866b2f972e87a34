#include "words/segmenters/chinese_dictionary.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace talvenor::words {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the compiled dictionary is read in place as little-endian");

constexpr std::string_view magic = "TVZH";
constexpr std::uint32_t version = 1;
constexpr std::size_t header_bytes = 32;
constexpr char32_t common_first = 0x3400;
constexpr char32_t common_last = 0x9FFF;

std::uint64_t read_u64(const unsigned char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

[[noreturn]] void malformed() {
  throw std::runtime_error("The built-in Chinese dictionary is damaged.");
}

}  // namespace

std::uint32_t ChineseDictionary::read(const unsigned char* array, std::size_t index) {
  std::uint32_t value = 0;
  std::memcpy(&value, array + index * sizeof value, sizeof value);
  return value;
}

ChineseDictionary::ChineseDictionary(std::span<const unsigned char> data) {
  if (data.size() < header_bytes || std::memcmp(data.data(), magic.data(), magic.size()) != 0 ||
      read(data.data(), 1) != version) {
    malformed();
  }
  node_count_ = read(data.data(), 2);
  const std::uint64_t total = read_u64(data.data() + 16);
  const std::uint64_t arrays_bytes = (std::uint64_t{node_count_} * 3 + 1) * 4;
  if (node_count_ == 0 || data.size() - header_bytes != arrays_bytes || total == 0) malformed();
  code_points_ = data.data() + header_bytes;
  frequencies_ = code_points_ + std::size_t{node_count_} * 4;
  first_child_ = frequencies_ + std::size_t{node_count_} * 4;
  // The children of each node must lie after it, in range, in order.
  for (Node node = 0; node < node_count_; ++node) {
    const std::uint32_t first = read(first_child_, node);
    const std::uint32_t end = read(first_child_, node + 1);
    if (first > end || end > node_count_ || (first <= node && first != end)) malformed();
  }
  const double log_total = std::log(static_cast<double>(total));
  unknown_log_probability_ = -log_total;
  log_probabilities_.resize(node_count_);
  for (Node node = 0; node < node_count_; ++node) {
    const std::uint32_t frequency = read(frequencies_, node);
    log_probabilities_[node] =
        frequency == 0 ? 0 : std::log(static_cast<double>(frequency)) - log_total;
  }
  common_roots_.assign(common_last - common_first + 1, none);
  for (Node c = read(first_child_, root); c < read(first_child_, root + 1); ++c) {
    const char32_t code_point = read(code_points_, c);
    if (code_point >= common_first && code_point <= common_last) {
      common_roots_[code_point - common_first] = c;
    }
  }
}

ChineseDictionary::Node ChineseDictionary::child(Node node, char32_t c) const {
  if (node == root && c >= common_first && c <= common_last) return common_roots_[c - common_first];
  std::uint32_t low = read(first_child_, node);
  std::uint32_t high = read(first_child_, node + 1);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const char32_t here = read(code_points_, middle);
    if (here == c) return middle;
    if (here < c) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return none;
}

}  // namespace talvenor::words
