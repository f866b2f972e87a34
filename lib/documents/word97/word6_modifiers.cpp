/*
 * Gives the operand size of each one-byte Word 6 and 95 modifier code, so that a list of modifiers
 * can be walked. A table of inclusive code ranges is expanded at compile time into a 256-entry
 * array in which every unlisted code is marked as counted. word6_modifier_operand_size then
 * returns a fixed size directly, or reads the length bytes after the code for counted and
 * word-counted operands.
 */
#include "documents/word97/word6_modifiers.hpp"

#include <array>

namespace talvenor::documents {
namespace {

// These markers stand in for a size. No fixed size in the table comes near them, since the largest
// is 12.
constexpr std::uint8_t kCounted = 0xFF;      // a count byte, then that many bytes
constexpr std::uint8_t kWordCounted = 0xFE;  // a 16-bit count, then that many bytes
// A code with no operand, so the next byte starts the next modifier.
constexpr std::uint8_t kNone = 0;

// One table row: every code from first through last, both included, takes `size` bytes of operand
// or is marked with one of the markers.
struct Sizes {
  std::uint8_t first;
  std::uint8_t last;
  std::uint8_t size;
};

// The operand sizes of the modifiers Word 6 and 95 write, by ranges of codes; every code
// not listed is followed by a count byte.
constexpr Sizes kOperandSizes[] = {
    {0, 0, kNone},
    {2, 2, 2},
    {4, 11, 1},
    {13, 14, 1},
    {16, 19, 2},
    {20, 20, 4},
    {21, 22, 2},
    {24, 25, 1},
    {26, 28, 2},
    {29, 29, 1},
    {30, 36, 2},
    {37, 37, 1},
    {38, 43, 2},
    {44, 44, 1},
    {45, 49, 2},
    {50, 51, 1},
    {52, 52, kNone},
    {65, 67, 1},
    {69, 69, 2},
    {70, 70, 4},
    {71, 71, 1},
    {72, 72, 2},
    {73, 73, 3},
    {75, 75, 1},
    {80, 80, 2},
    {83, 83, kNone},
    {85, 92, 1},
    {93, 93, 2},
    {94, 94, 1},
    {95, 95, 3},
    {96, 97, 2},
    {98, 98, 1},
    {99, 99, 2},
    {100, 100, 1},
    {101, 101, 2},
    {102, 102, 1},
    {104, 104, 1},
    {107, 107, 2},
    {109, 112, 2},
    {117, 119, 1},
    {121, 124, 2},
    {131, 132, 1},
    {136, 137, 3},
    {138, 139, 1},
    {140, 141, 2},
    {142, 143, 1},
    {144, 145, 2},
    {146, 147, 1},
    {148, 149, 2},
    {150, 153, 1},
    {154, 157, 2},
    {158, 159, 1},
    {160, 161, 2},
    {162, 162, 1},
    {163, 163, kNone},
    {164, 171, 2},
    {182, 184, 2},
    {185, 186, 1},
    {187, 187, 12},
    {189, 189, 2},
    {190, 190, kWordCounted},
    {192, 192, 4},
    {193, 193, 5},
    {194, 194, 4},
    {195, 195, 2},
    {196, 196, 4},
    {197, 198, 2},
    {199, 199, 5},
    {200, 200, 4},
};

// Every code starts as counted, and then each row overwrites its range. The rows are increasing
// and never overlap, so their order changes nothing.
constexpr std::array<std::uint8_t, 256> operand_size_table() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kCounted);
  for (const Sizes& sizes : kOperandSizes) {
    for (unsigned code = sizes.first; code <= sizes.last; ++code) table[code] = sizes.size;
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kOperandSizeOf = operand_size_table();

}  // namespace

std::size_t word6_modifier_operand_size(std::uint8_t code, std::string_view rest) {
  const std::uint8_t size = kOperandSizeOf[code];
  // A counted operand is one count byte plus that many bytes; for example, rest starting with 0x03
  // gives 4. With rest empty, 1 is more than rest holds, so for_each_word6_modifier stops.
  if (size == kCounted) {
    return rest.empty() ? rest.size() + 1
                        : 1 + static_cast<std::size_t>(static_cast<unsigned char>(rest[0]));
  }
  if (size == kWordCounted) {
    // The count is 16 bits, low byte first, plus its own two bytes: rest 0x05 0x01 gives 2 + 261 =
    // 263. With fewer than two bytes, the result is one more than rest holds, which ends the walk.
    if (rest.size() < 2) return rest.size() + 1;
    return 2 + (static_cast<std::size_t>(static_cast<unsigned char>(rest[0])) |
                static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8);
  }
  // A fixed size, or 0 for kNone.
  return size;
}

}  // namespace talvenor::documents
