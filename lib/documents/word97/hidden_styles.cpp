#include "documents/word97/hidden_styles.hpp"

#include <cstdint>
#include <optional>

#include "base/little_endian.hpp"
#include "documents/word97/property_modifiers.hpp"

namespace talvenor::documents {
namespace {

constexpr std::uint16_t kCharacterStyle = 2;  // stk
constexpr std::uint16_t kNoStyle = 0x0FFF;
// Far more than any real chain of styles; a loop of styles ends here too.
constexpr int kLongestStyleChain = 32;

struct Style {
  std::uint16_t based_on = kNoStyle;
  std::optional<bool> hidden;  // unset: as the style it is based on
};

std::uint16_t u16(std::string_view bytes, std::size_t at) {
  return base::little_endian_16(bytes.data() + at);
}

// An STD: its StdfBase (`base_size` bytes: the kind and base style in its second word, the
// count of UPXs in its third), its name (a count of UTF-16 units, the units, a 0), then the
// UPXs, each a byte count, the bytes, and a pad byte to an even size; a character style's
// first UPX is its character properties.
Style style_of(std::string_view std_bytes, std::size_t base_size) {
  Style style;
  if (std_bytes.size() < 6 || base_size < 6) return style;
  style.based_on = u16(std_bytes, 2) >> 4;
  if ((u16(std_bytes, 2) & 0xF) != kCharacterStyle || (u16(std_bytes, 4) & 0xF) < 1) return style;
  std::size_t at = base_size;
  if (at + 2 > std_bytes.size()) return style;
  at += 2 + 2 * std::size_t{u16(std_bytes, at)} + 2;
  if (at + 2 > std_bytes.size()) return style;
  const std::size_t size = u16(std_bytes, at);
  if (size > std_bytes.size() - at - 2) return style;
  for_each_modifier(std_bytes.substr(at + 2, size), [&](std::uint16_t code, std::string_view op) {
    if (code == kHiddenModifier) style.hidden = static_cast<unsigned char>(op[0]) == 1;
  });
  return style;
}

std::vector<Style> styles_of(std::string_view sheet) {
  std::vector<Style> styles;
  if (sheet.size() < 2) return styles;
  const std::size_t header_size = u16(sheet, 0);
  if (header_size < 4 || header_size > sheet.size() - 2) return styles;
  const std::size_t count = u16(sheet, 2);
  const std::size_t base_size = u16(sheet, 4);
  std::size_t at = 2 + header_size;
  while (styles.size() < count && at + 2 <= sheet.size()) {
    const std::size_t size = u16(sheet, at);
    at += 2;
    if (size > sheet.size() - at) break;
    styles.push_back(size == 0 ? Style{} : style_of(sheet.substr(at, size), base_size));
    at += size;
  }
  return styles;
}

}  // namespace

std::vector<bool> hidden_character_styles(std::string_view style_sheet) {
  const std::vector<Style> styles = styles_of(style_sheet);
  std::vector<bool> hidden(styles.size(), false);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const Style* step = &styles[i];
    for (int n = 0; n < kLongestStyleChain && step && !step->hidden; ++n) {
      step = step->based_on < styles.size() ? &styles[step->based_on] : nullptr;
    }
    hidden[i] = step && step->hidden.value_or(false);
  }
  return hidden;
}

}  // namespace talvenor::documents
