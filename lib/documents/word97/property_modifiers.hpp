#pragma once

#include <cstdint>
#include <string_view>

namespace talvenor::documents {

// Character property modifiers (sprms) that say whether text shows.
inline constexpr std::uint16_t kDeletedMarkModifier = 0x0800;     // sprmCFRMarkDel
inline constexpr std::uint16_t kHiddenModifier = 0x083C;          // sprmCFVanish
inline constexpr std::uint16_t kCharacterStyleModifier = 0x4A30;  // sprmCIstd

// Calls `each(code, operand)` for each property modifier of `modifiers` (a grpprl), in order;
// a modifier that runs past the end is not called for, and ends the list.
template <class Each>
void for_each_modifier(std::string_view modifiers, Each each);

// The size of a modifier's operand, told by the kind its code names; 0 when it runs past
// `rest`, the bytes after the code.
std::size_t modifier_operand_size(std::uint16_t code, std::string_view rest);

template <class Each>
void for_each_modifier(std::string_view modifiers, Each each) {
  while (modifiers.size() >= 2) {
    const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(modifiers[0]) |
                                                 static_cast<unsigned char>(modifiers[1]) << 8);
    modifiers.remove_prefix(2);
    const std::size_t size = modifier_operand_size(code, modifiers);
    if (size == 0 || size > modifiers.size()) return;
    each(code, modifiers.substr(0, size));
    modifiers.remove_prefix(size);
  }
}

}  // namespace talvenor::documents
