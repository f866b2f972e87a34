#include "words/segmenters/grammar_characters.hpp"

#include <bitset>
#include <string_view>

namespace talvenor::words {
namespace {

constexpr std::u32string_view grammar_characters =
    U"的了着著地得吗嗎呢吧啊呀么麼之是在也都就还還又这這那你我他她它们們很和与與及或把被对對从從"
    U"向给給让讓将將该該此其各每某为為";

// Every one lies in the common ideographs: a bit for each of their code points answers at once.
constexpr char32_t first_ideograph = 0x4E00;
constexpr char32_t last_ideograph = 0x9FFF;

std::bitset<last_ideograph - first_ideograph + 1> grammar_bits() {
  std::bitset<last_ideograph - first_ideograph + 1> bits;
  for (const char32_t c : grammar_characters) bits.set(c - first_ideograph);
  return bits;
}

}  // namespace

bool is_grammar_character(char32_t c) {
  static const auto bits = grammar_bits();
  return c >= first_ideograph && c <= last_ideograph && bits.test(c - first_ideograph);
}

}  // namespace talvenor::words
