/*
 * Decides whether a folded word is a filler from two sources: the build-time hash table of stop
 * lists, probed by stop_list_languages through stop_hash, and a set of Chinese (simplified and
 * traditional) and Japanese words built from the arrays below on first use. is_stop_word accepts a
 * table hit only for the Chinese list, the Russian list and the list of the given Latin-script
 * language. Any word of the in-file set counts whatever the language. A word holding ё gets a
 * second look-up with ё written as е.
 */
#include "words/counting/stop_words.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "words/counting/stop_lists.hpp"

namespace talvenor::words {
namespace {

using namespace std::string_view_literals;

// The groups by kind only help the reader: the set built from this array, traditional_chinese and
// japanese ignores order, and a word listed in more than one array (的, 以上) is kept once.
constexpr std::array chinese = {
    // particles
    "的"sv, "了"sv, "着"sv, "过"sv, "地"sv, "得"sv, "吗"sv, "呢"sv, "吧"sv, "啊"sv, "呀"sv, "嘛"sv,
    "么"sv, "之"sv, "所"sv, "等"sv, "等等"sv,
    // pronouns and demonstratives
    "我"sv, "你"sv, "您"sv, "他"sv, "她"sv, "它"sv, "我们"sv, "你们"sv, "您们"sv, "他们"sv,
    "她们"sv, "它们"sv, "咱们"sv, "自己"sv, "大家"sv, "这"sv, "那"sv, "这个"sv, "那个"sv, "这些"sv,
    "那些"sv, "这里"sv, "那里"sv, "这样"sv, "那样"sv, "这么"sv, "那么"sv, "什么"sv, "哪"sv,
    "哪个"sv, "哪些"sv, "哪里"sv, "怎么"sv, "怎样"sv, "为什么"sv, "其"sv, "其中"sv, "其他"sv,
    "某"sv, "每"sv, "各"sv,
    // verbs of being and auxiliaries
    "是"sv, "有"sv, "在"sv, "会"sv, "能"sv, "要"sv, "可以"sv, "可能"sv, "应该"sv, "就是"sv,
    "没有"sv, "不是"sv,
    // prepositions
    "把"sv, "被"sv, "对"sv, "对于"sv, "关于"sv, "从"sv, "向"sv, "往"sv, "于"sv, "以"sv, "为"sv,
    "为了"sv, "给"sv, "跟"sv, "比"sv, "由"sv, "按照"sv, "通过"sv,
    // conjunctions and adverbs
    "和"sv, "与"sv, "及"sv, "以及"sv, "或"sv, "或者"sv, "还是"sv, "而"sv, "而且"sv, "并"sv,
    "并且"sv, "但"sv, "但是"sv, "可是"sv, "因为"sv, "所以"sv, "如果"sv, "虽然"sv, "然后"sv,
    "因此"sv, "于是"sv, "就"sv, "也"sv, "都"sv, "还"sv, "又"sv, "很"sv, "不"sv, "没"sv, "已经"sv,
    "很多"sv, "许多"sv, "非常"sv, "一个"sv, "一些"sv, "一样"sv, "一下"sv,
    // function words of written and technical Chinese
    "所有"sv, "任何"sv, "例如"sv, "比如"sv, "以下"sv, "下列"sv, "如下"sv, "以上"sv, "之后"sv,
    "之前"sv, "之间"sv, "之中"sv, "以后"sv, "以前"sv, "其它"sv, "如何"sv, "是否"sv, "不能"sv,
    "不会"sv, "必须"sv, "进行"sv, "通常"sv, "作为"sv, "用于"sv, "此外"sv, "另外"sv, "而是"sv,
    "只是"sv, "只有"sv, "即"sv, "将"sv, "该"sv, "此"sv, "让"sv, "使"sv, "这种"sv, "那种"sv,
    "一种"sv, "每个"sv, "各种"sv, "已"sv, "则"sv, "却"sv, "仍"sv, "再"sv, "才"sv, "更"sv, "最"sv,
    "只"sv, "即可"sv, "不同"sv, "相应"sv, "一般"sv, "还有"sv, "或是"sv, "以便"sv};

// The same words as Chinese writes them in its traditional characters, where they differ.
constexpr std::array traditional_chinese = {
    // particles
    "著"sv, "過"sv, "嗎"sv, "麼"sv,
    // pronouns and demonstratives
    "們"sv, "我們"sv, "你們"sv, "您們"sv, "他們"sv, "她們"sv, "它們"sv, "咱們"sv, "這"sv, "這個"sv,
    "那個"sv, "這些"sv, "這裡"sv, "這裏"sv, "那裡"sv, "那裏"sv, "哪裡"sv, "哪裏"sv, "這樣"sv,
    "那樣"sv, "這麼"sv, "那麼"sv, "什麼"sv, "甚麼"sv, "哪個"sv, "怎麼"sv, "怎樣"sv, "為什麼"sv,
    "個"sv, "每個"sv, "這種"sv, "那種"sv, "一種"sv, "各種"sv,
    // verbs of being and auxiliaries
    "會"sv, "應該"sv, "沒有"sv, "不會"sv, "必須"sv, "進行"sv,
    // prepositions
    "對"sv, "對於"sv, "關於"sv, "從"sv, "於"sv, "為"sv, "為了"sv, "給"sv, "按照"sv, "通過"sv,
    "作為"sv, "用於"sv, "讓"sv,
    // conjunctions and adverbs
    "與"sv, "或者"sv, "還是"sv, "並"sv, "並且"sv, "因為"sv, "雖然"sv, "然後"sv, "於是"sv, "還"sv,
    "沒"sv, "已經"sv, "許多"sv, "一個"sv, "一樣"sv, "之後"sv, "之間"sv, "以後"sv, "此外"sv,
    "另外"sv, "該"sv, "將"sv, "則"sv, "卻"sv, "還有"sv, "即可"sv, "相應"sv, "一般"sv};

// Besides whole words, this holds fragments of verbs as a dictionary segmenter cuts them, so those
// fragments count as fillers and never rank as topics.
constexpr std::array japanese = {
    // particles
    "は"sv, "が"sv, "を"sv, "に"sv, "で"sv, "と"sv, "の"sv, "も"sv, "へ"sv, "や"sv, "か"sv, "ね"sv,
    "よ"sv, "な"sv, "から"sv, "まで"sv, "より"sv, "など"sv, "だけ"sv, "しか"sv, "ばかり"sv,
    "ほど"sv, "くらい"sv, "ぐらい"sv, "って"sv, "けど"sv, "けれど"sv, "けれども"sv, "ので"sv,
    "のに"sv, "には"sv, "では"sv, "とは"sv, "への"sv, "での"sv, "との"sv, "からの"sv, "について"sv,
    "として"sv, "による"sv, "によって"sv,
    // auxiliaries and copulas
    "です"sv, "ですが"sv, "ですね"sv, "ですよ"sv, "でした"sv, "でしょう"sv, "ます"sv, "ました"sv,
    "ません"sv, "ましょう"sv, "だ"sv, "だった"sv, "だろう"sv, "である"sv, "ない"sv, "なかった"sv,
    "たい"sv, "れる"sv, "られる"sv, "せる"sv, "させる"sv, "いる"sv, "いた"sv, "ある"sv, "あった"sv,
    "する"sv, "した"sv, "して"sv, "され"sv, "なる"sv, "なった"sv, "こと"sv, "もの"sv, "よう"sv,
    "ため"sv,
    // pronouns and demonstratives
    "私"sv, "わたし"sv, "僕"sv, "ぼく"sv, "俺"sv, "あなた"sv, "彼"sv, "彼女"sv, "彼ら"sv,
    "私たち"sv, "我々"sv, "これ"sv, "それ"sv, "あれ"sv, "どれ"sv, "この"sv, "その"sv, "あの"sv,
    "どの"sv, "ここ"sv, "そこ"sv, "あそこ"sv, "どこ"sv, "こう"sv, "そう"sv, "ああ"sv, "どう"sv,
    "こちら"sv, "そちら"sv, "誰"sv, "何"sv, "なに"sv,
    // conjunctions
    "そして"sv, "しかし"sv, "また"sv, "または"sv, "それから"sv, "それで"sv, "だから"sv, "でも"sv,
    "ただ"sv, "さらに"sv, "なお"sv, "つまり"sv, "および"sv, "ならびに"sv, "あるいは"sv,
    "もしくは"sv, "ただし"sv, "なぜなら"sv,
    // light verbs and auxiliary verbs in their base form: they carry no topic of their own
    "できる"sv, "おる"sv, "くる"sv, "来る"sv, "いく"sv, "行く"sv, "しまう"sv, "みる"sv, "やる"sv,
    "もらう"sv, "くれる"sv, "あげる"sv, "いう"sv, "言う"sv, "行う"sv, "いただく"sv, "くださる"sv,
    "ござる"sv, "見る"sv, "思う"sv, "よい"sv, "いい"sv, "良い"sv, "ください"sv, "下さい"sv,
    // function words written with nouns and particles
    "という"sv, "といった"sv, "により"sv, "によります"sv, "に対して"sv, "に対する"sv, "に関する"sv,
    "に関して"sv, "における"sv, "において"sv, "に従って"sv, "のみ"sv, "場合"sv, "以下"sv, "以上"sv,
    "以外"sv, "以前"sv, "以後"sv, "以降"sv, "一部"sv, "全て"sv, "すべて"sv, "次"sv, "次の"sv,
    "同じ"sv, "ほか"sv, "他"sv, "際"sv, "上"sv, "中"sv, "的"sv, "等"sv, "さん"sv, "たち"sv,
    "ところ"sv, "とき"sv, "時"sv, "方"sv, "もう"sv, "まだ"sv, "よく"sv, "とても"sv, "少し"sv,
    "ちょっと"sv, "たくさん"sv, "すなわち"sv, "そうした"sv, "ことに"sv, "すると"sv,
    // pieces of conjugated verbs and auxiliaries, as segmentation without morphology (ICU's
    // dictionary) cuts them out of できません, しています, ください and the like
    "せん"sv, "てい"sv, "でき"sv, "しま"sv, "ありま"sv, "くだ"sv, "さい"sv, "ませ"sv, "まし"sv,
    "なり"sv, "あり"sv, "とり"sv, "しない"sv, "され"sv, "てお"sv, "てく"sv, "ており"sv, "おり"sv,
    "いま"sv, "なく"sv, "なけれ"sv, "られ"sv, "でし"sv, "しょう"sv};

using StopSet = std::unordered_set<std::string_view>;

// Sizes is deduced from each array, so lists of any lengths can be passed. Reserving their sum
// sizes the set before any insert, counting each duplicate although the set keeps only one copy.
// The fold expression inserts the lists from left to right.
template <std::size_t... Sizes>
StopSet make_stop_set(const std::array<std::string_view, Sizes>&... lists) {
  StopSet words;
  words.reserve((Sizes + ...));
  (words.insert(lists.begin(), lists.end()), ...);
  return words;
}

// The Russian stop list writes ё as е, as most texts do.
std::string without_yo(std::string_view word) {
  // Works on UTF-8 bytes: ё and е are each two bytes, so replacing two bytes in place keeps every
  // later offset valid. The search resumes at the replaced spot, which now holds е and cannot
  // match again. Example: всё becomes все.
  std::string plain(word);
  for (std::size_t at = plain.find("ё"); at != std::string::npos; at = plain.find("ё", at)) {
    plain.replace(at, 2, "е");
  }
  return plain;
}

}  // namespace

// 64-bit FNV-1a with its usual offset basis and prime. Each byte is widened as unsigned, so bytes
// of 0x80 and above hash alike whether char is signed or not. The slot table is searched only
// through this hash, so the table must place words exactly as this function does.
std::uint64_t stop_hash(std::string_view folded_word) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char byte : folded_word) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
  }
  return hash;
}

std::uint32_t stop_list_languages(std::string_view folded_word) {
  // The slot count is a power of two, so the mask turns a hash into a slot and wraps the probe
  // from the last slot back to slot 0; 4096 slots give a mask of 4095.
  const std::size_t mask = stop_slots.size() - 1;
  // Linear probing: the search starts at the hash's slot and steps one slot at a time until it
  // meets the word's entry or an empty slot, which ends the chain the word would lie in.
  for (std::size_t slot = stop_hash(folded_word) & mask;; slot = (slot + 1) & mask) {
    const std::uint16_t entry = stop_slots[slot];
    // A slot holds an entry's index plus one, so 0 means empty, and a slot holding 3 names
    // stop_entries[2].
    if (entry == 0) return 0;
    const StopEntry& candidate = stop_entries[entry - 1];
    // Compares the stored bytes rather than the hash, so words sharing a probe chain are told
    // apart; string_view equality also checks the length, which rejects a mere prefix.
    if (stop_entry_bytes.substr(candidate.offset, candidate.length) == folded_word) {
      return candidate.languages;
    }
  }
}

// The set is built once, on the first call, and only read afterwards. By the language's rules for
// static locals, concurrent first calls wait for that one initialization.
bool is_stop_word(std::string_view folded_word, Language latin_language) {
  static const StopSet words = make_stop_set(chinese, traditional_chinese, japanese);
  // The Chinese and Russian lists apply whatever latin_language is. Only one Latin-script list
  // joins them, so a word found only on another Latin-script list is not a filler here.
  constexpr std::uint32_t always =
      languages_of(Language::chinese) | languages_of(Language::russian);
  const std::uint32_t languages = always | languages_of(latin_language);
  // Either source is enough: a table hit for one of the allowed languages, or a word of the
  // in-file Chinese and Japanese set, which ignores the languages entirely.
  if ((stop_list_languages(folded_word) & languages) != 0 || words.contains(folded_word)) {
    return true;
  }
  // Only words holding ё pay for the copy. The copy has ё written as е and is looked up again, so
  // всё is a filler wherever все is.
  return folded_word.find("ё") != std::string_view::npos &&
         (stop_list_languages(without_yo(folded_word)) & languages) != 0;
}

}  // namespace talvenor::words
