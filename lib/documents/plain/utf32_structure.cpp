/*
 * Tests bytes without a byte-order mark for UTF-32 structure in both byte orders at once. feed
 * assembles 4-byte units even across block boundaries, keeping a cut unit in partial_. add decodes
 * each unit both ways, marks an order broken on a non-scalar value, and counts unlikely code
 * points. form then judges each order, and utf32_by_structure feeds its input in 1 MiB pieces.
 */
#include "documents/plain/utf32_structure.hpp"

#include <algorithm>

namespace talvenor::documents {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;
// Past the supplementary ideographs of planes 2 and 3 lies next to no text.
constexpr std::uint32_t kLastLikelyCodePoint = 0x3FFFF;

// A scalar value is at most U+10FFFF and is not a surrogate.
bool is_scalar_value(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

bool is_likely_in_text(std::uint32_t c) {
  // Below 0x20, only tab, line feed, carriage return and form feed are likely; NUL counts as
  // unlikely.
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' || c == '\f';
  return c <= kLastLikelyCodePoint;
}

}  // namespace

void Utf32Structure::add(const unsigned char* unit) {
  ++units_;
  const auto little = static_cast<std::uint32_t>(unit[0] | unit[1] << 8 | unit[2] << 16) |
                      static_cast<std::uint32_t>(unit[3]) << 24;
  const auto big = static_cast<std::uint32_t>(unit[3] | unit[2] << 8 | unit[1] << 16) |
                   static_cast<std::uint32_t>(unit[0]) << 24;
  for (const auto& [order, c] : {std::pair{&little_, little}, std::pair{&big_, big}}) {
    if (!is_scalar_value(c)) order->broken = true;
    if (!is_likely_in_text(c)) ++order->unlikely;
  }
}

void Utf32Structure::feed(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = 0;
  // Completes a unit begun in an earlier block before any whole units are read from this one.
  while (partial_size_ > 0 && partial_size_ < 4 && at < bytes.size()) {
    partial_[partial_size_++] = data[at++];
  }
  if (partial_size_ == 4) {
    add(partial_.data());
    partial_size_ = 0;
  }
  for (; bytes.size() - at >= 4; at += 4) add(data + at);
  while (at < bytes.size()) partial_[partial_size_++] = data[at++];
}

std::string Utf32Structure::form() const {
  // Leftover bytes mean the input is not a whole number of units, so neither order fits.
  if (units_ == 0 || partial_size_ != 0) return {};
  const auto fits = [this](const Order& order) {
    return !order.broken && order.unlikely * 50 <= units_;
  };
  const bool little_fits = fits(little_), big_fits = fits(big_);
  // An order fits when it is not broken and at most 2% of its units are unlikely, for example 2 of
  // 100. When both fit, little-endian wins ties.
  if (little_fits && (!big_fits || little_.unlikely <= big_.unlikely)) return "UTF-32LE";
  if (big_fits) return "UTF-32BE";
  return {};
}

std::string utf32_by_structure(std::string_view bytes,
                               const base::Interruption& interruption_point) {
  Utf32Structure structure;
  for (std::size_t from = 0; from < bytes.size(); from += kPiece) {
    interruption_point();
    structure.feed(bytes.substr(from, std::min(kPiece, bytes.size() - from)));
  }
  return structure.form();
}

}  // namespace talvenor::documents
