#include "words/segmenters/han_forms.hpp"

#include <bitset>
#include <string_view>

namespace talvenor::words {
namespace {

// Left out: Japanese forms that simplified Chinese shares (国, 学, 写, 恋, 将, 麦, 湾, 灯).
constexpr std::u32string_view japanese_only_characters =
    U"々〆込畑峠枠働匂栃辻雫榊"
    U"駅広図県鉄売読変気桜沢浜辺営労楽薬発戦関様権歳続経総緑転軽険験剤済渋検拡挙斉栄"
    U"悪黒徳応円脳覧歓勧圏専伝価仮児単厳団囲圧塩実弾歯毎満滝瀬焼畳縦繊聴臓蔵覚訳譲"
    U"豊鉱銭闘隠霊頼駆騒髄鶏黙齢帯恵択両乗仏払対巻拝絵継粋亜悩歩渉捗郷";

// Left out: characters Japanese writes too (的, 了, 是, 在, 我, 他, 会, 没, 個, 為, 還).
constexpr std::u32string_view chinese_only_characters =
    U"们这个说时么还过现问题应该给让经书长车东门见关开间吗呢吧你她它很"
    U"們這說嗎麼對發會妳與";

// Every character of both lists lies in this range, so a bit for each of its code points
// answers at once.
constexpr char32_t first_listed = 0x3000;
constexpr char32_t last_listed = 0x9FFF;

class CharacterSet {
 public:
  explicit CharacterSet(std::u32string_view characters) {
    for (const char32_t c : characters) bits_.set(c - first_listed);
  }
  bool contains(char32_t c) const {
    return c >= first_listed && c <= last_listed && bits_.test(c - first_listed);
  }

 private:
  std::bitset<last_listed - first_listed + 1> bits_;
};

}  // namespace

bool is_japanese_only(char32_t c) {
  static const CharacterSet characters(japanese_only_characters);
  return characters.contains(c);
}

bool is_chinese_only(char32_t c) {
  static const CharacterSet characters(chinese_only_characters);
  return characters.contains(c);
}

}  // namespace talvenor::words
