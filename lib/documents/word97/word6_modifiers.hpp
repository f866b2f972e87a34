#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvenor::documents {

// Word 6 and 95 name each property modifier (sprm) by one byte, and a table gives the size of
// its operand. The character modifiers that say whether text shows:
inline constexpr std::uint8_t kWord6DeletedMarkModifier = 65;     // sprmCFRMarkDel
inline constexpr std::uint8_t kWord6CharacterStyleModifier = 80;  // sprmCIstd
inline constexpr std::uint8_t kWord6HiddenModifier = 92;          // sprmCFVanish

// The size of the operand of the Word 6 modifier `code`, counting its length bytes when it
// has them; more than `rest` (the bytes after the code) holds when its length runs past it.
std::size_t word6_modifier_operand_size(std::uint8_t code, std::string_view rest);

// Calls `each(code, operand)` for each Word 6 modifier of `modifiers`, in order; a modifier
// that runs past the end is not called for, and ends the list.
template <class Each>
void for_each_word6_modifier(std::string_view modifiers, Each each) {
  while (!modifiers.empty()) {
    const auto code = static_cast<std::uint8_t>(modifiers[0]);
    modifiers.remove_prefix(1);
    const std::size_t size = word6_modifier_operand_size(code, modifiers);
    if (size > modifiers.size()) return;
    each(code, modifiers.substr(0, size));
    modifiers.remove_prefix(size);
  }
}

}  // namespace talvenor::documents
