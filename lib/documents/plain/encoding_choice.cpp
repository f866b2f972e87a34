#include "documents/plain/encoding_choice.hpp"

#include <algorithm>
#include <array>

#include "base/ascii.hpp"
#include "base/utf8.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

bool is_multi_byte_utf8(std::string_view bytes, const base::Interruption& interruption_point) {
  bool any_multi_byte = false;
  for (std::size_t from = 0; from < bytes.size();) {
    interruption_point();
    const std::size_t to = base::utf8_piece_end(bytes, from, kPiece);
    switch (base::utf8_shape(bytes.substr(from, to - from))) {
      case base::Utf8Shape::kBroken:
        return false;
      case base::Utf8Shape::kMultiByte:
        any_multi_byte = true;
        break;
      case base::Utf8Shape::kAscii:
        break;
    }
    from = to;
  }
  return any_multi_byte;
}

// "UTF-16LE" when most odd positions hold NUL (the high bytes of Latin text), "UTF-16BE" when
// most even ones do, or the empty string.
std::string utf16_by_nul_positions(std::string_view bytes,
                                   const base::Interruption& interruption_point) {
  std::array<std::size_t, 2> nuls{};
  for (std::size_t from = 0; from < bytes.size(); from += kPiece) {
    interruption_point();
    const std::size_t to = std::min(bytes.size(), from + kPiece);
    for (std::size_t i = from; i < to; ++i) {
      if (bytes[i] == '\0') ++nuls[i % 2];
    }
  }
  const std::size_t pairs = bytes.size() / 2;
  if (pairs == 0) return {};
  if (nuls[1] * 2 > pairs && nuls[0] * 2 <= pairs) return "UTF-16LE";
  if (nuls[0] * 2 > pairs && nuls[1] * 2 <= pairs) return "UTF-16BE";
  return {};
}

}  // namespace

std::string choose_encoding(std::string_view bytes, const std::string& detected,
                            const base::Interruption& interruption_point) {
  if (is_multi_byte_utf8(bytes, interruption_point)) return "UTF-8";
  if (detected.empty() || base::equal_ignoring_ascii_case(detected, "ASCII")) {
    if (std::string utf16 = utf16_by_nul_positions(bytes, interruption_point); !utf16.empty())
      return utf16;
  }
  return detected;
}

}  // namespace talvenor::documents
