#include "words/segmenters/simplified_forms.hpp"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace talvenor::words {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the compiled table is read in place as little-endian");

constexpr std::string_view magic = "TVHS";
constexpr std::uint32_t version = 1;
constexpr std::size_t header_bytes = 16;

template <typename Value>
Value read(const unsigned char* array, std::size_t index) {
  Value value{};
  std::memcpy(&value, array + index * sizeof value, sizeof value);
  return value;
}

}  // namespace

SimplifiedForms::SimplifiedForms(std::span<const unsigned char> data) {
  if (data.size() < header_bytes || std::memcmp(data.data(), magic.data(), magic.size()) != 0 ||
      read<std::uint32_t>(data.data(), 1) != version) {
    throw std::runtime_error("The built-in table of simplified Chinese forms is damaged.");
  }
  first_ = read<std::uint32_t>(data.data(), 2);
  count_ = read<std::uint32_t>(data.data(), 3);
  if (data.size() - header_bytes != std::uint64_t{count_} * 2) {
    throw std::runtime_error("The built-in table of simplified Chinese forms is damaged.");
  }
  forms_ = data.data() + header_bytes;
}

char32_t SimplifiedForms::of(char32_t c) const {
  if (c < first_ || c - first_ >= count_) return c;
  const auto simplified = read<std::uint16_t>(forms_, c - first_);
  return simplified == 0 ? c : char32_t{simplified};
}

}  // namespace talvenor::words
