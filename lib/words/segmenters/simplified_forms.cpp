/*
 * Maps traditional Chinese code points to simplified forms through a compiled table: a checked
 * 16-byte header giving the first code point covered and their count, then one 16-bit form per
 * code point, zero where there is none.
 */
#include "words/segmenters/simplified_forms.hpp"

#include <stdexcept>
#include <string_view>

#include "words/segmenters/compiled_tables.hpp"

namespace talvenor::words {
namespace {

constexpr std::string_view magic = "TVHS";
constexpr std::uint32_t version = 1;
constexpr std::size_t header_bytes = 16;

}  // namespace

SimplifiedForms::SimplifiedForms(std::span<const unsigned char> data) {
  const auto malformed = [] {
    return std::runtime_error("The built-in table of simplified Chinese forms is damaged.");
  };
  if (!has_header(data, magic, version, header_bytes)) throw malformed();
  first_ = read_at<std::uint32_t>(data.data(), 2);
  count_ = read_at<std::uint32_t>(data.data(), 3);
  // Exactly two bytes per code point must follow the header; 3 code points need 6.
  if (data.size() - header_bytes != std::uint64_t{count_} * 2) throw malformed();
  forms_ = data.data() + header_bytes;
}

char32_t SimplifiedForms::of(char32_t c) const {
  if (c < first_ || c - first_ >= count_) return c;
  const auto simplified = read_at<std::uint16_t>(forms_, c - first_);
  return simplified == 0 ? c : char32_t{simplified};
}

}  // namespace talvenor::words
