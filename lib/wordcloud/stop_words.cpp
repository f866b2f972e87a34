/*
 * Answers whether a folded word is a stop word by looking it up in one hash set, built on the
 * first call from three fixed lists of English, Chinese and Japanese words. The lists are
 * compile-time arrays of string views onto string literals, so the set holds views whose text
 * lives for the whole program and no text is copied. Matching is exact, byte for byte: the caller
 * has to fold the word the way the entries are written, lowercase and with a plain ASCII
 * apostrophe in contractions.
 */
#include "wordcloud/stop_words.hpp"

#include <array>
#include <string_view>
#include <unordered_set>

namespace talvenor::wordcloud {
namespace {

using namespace std::string_view_literals;

// One-letter words ("a", "i") never reach this list: words of one character are left out
// before stop words are looked at.
constexpr std::array english = {
    // articles, determiners and quantifiers
    "an"sv, "the"sv, "this"sv, "that"sv, "these"sv, "those"sv, "some"sv, "any"sv, "each"sv,
    "every"sv, "either"sv, "neither"sv, "no"sv, "not"sv, "all"sv, "both"sv, "few"sv, "more"sv,
    "most"sv, "other"sv, "another"sv, "such"sv, "own"sv, "same"sv, "much"sv, "many"sv, "several"sv,
    "only"sv, "very"sv, "too"sv, "also"sv, "just"sv, "than"sv, "then"sv, "so"sv, "there"sv,
    "here"sv, "ever"sv, "even"sv, "yet"sv, "still"sv, "again"sv, "once"sv,
    // pronouns
    "me"sv, "my"sv, "mine"sv, "myself"sv, "we"sv, "us"sv, "our"sv, "ours"sv, "ourselves"sv, "you"sv,
    "your"sv, "yours"sv, "yourself"sv, "yourselves"sv, "he"sv, "him"sv, "his"sv, "himself"sv,
    "she"sv, "her"sv, "hers"sv, "herself"sv, "it"sv, "its"sv, "itself"sv, "they"sv, "them"sv,
    "their"sv, "theirs"sv, "themselves"sv, "one"sv, "who"sv, "whom"sv, "whose"sv, "which"sv,
    "what"sv, "whatever"sv, "whoever"sv,
    // auxiliaries and their contractions
    "am"sv, "is"sv, "are"sv, "was"sv, "were"sv, "be"sv, "been"sv, "being"sv, "have"sv, "has"sv,
    "had"sv, "having"sv, "do"sv, "does"sv, "did"sv, "doing"sv, "done"sv, "will"sv, "would"sv,
    "shall"sv, "should"sv, "can"sv, "could"sv, "may"sv, "might"sv, "must"sv, "ought"sv, "i'm"sv,
    "i've"sv, "i'd"sv, "i'll"sv, "you're"sv, "you've"sv, "you'd"sv, "you'll"sv, "he'd"sv, "he'll"sv,
    "she'd"sv, "she'll"sv, "we're"sv, "we've"sv, "we'd"sv, "we'll"sv, "they're"sv, "they've"sv,
    "they'd"sv, "they'll"sv, "isn't"sv, "aren't"sv, "wasn't"sv, "weren't"sv, "hasn't"sv,
    "haven't"sv, "hadn't"sv, "don't"sv, "doesn't"sv, "didn't"sv, "won't"sv, "wouldn't"sv,
    "shan't"sv, "shouldn't"sv, "can't"sv, "cannot"sv, "couldn't"sv, "mustn't"sv, "mightn't"sv,
    "let"sv,
    // prepositions
    "of"sv, "in"sv, "on"sv, "at"sv, "by"sv, "for"sv, "with"sv, "without"sv, "about"sv, "against"sv,
    "between"sv, "into"sv, "onto"sv, "through"sv, "during"sv, "before"sv, "after"sv, "above"sv,
    "below"sv, "to"sv, "from"sv, "up"sv, "down"sv, "out"sv, "off"sv, "over"sv, "under"sv, "upon"sv,
    "within"sv, "among"sv, "across"sv, "along"sv, "around"sv, "behind"sv, "beyond"sv, "near"sv,
    "toward"sv, "towards"sv, "via"sv, "per"sv, "like"sv,
    // conjunctions and adverbs of the sentence
    "and"sv, "but"sv, "or"sv, "nor"sv, "if"sv, "because"sv, "as"sv, "until"sv, "while"sv,
    "although"sv, "though"sv, "unless"sv, "whether"sv, "since"sv, "where"sv, "when"sv, "why"sv,
    "how"sv, "whereas"sv, "however"sv, "therefore"sv, "thus"sv, "hence"sv, "now"sv, "well"sv,
    "oh"sv, "yes"sv, "okay"sv, "ok"sv, "etc"sv};

// Chinese entries are written without spaces; a word matches one only if it reaches this lookup as
// exactly that sequence of characters, since nothing here splits or trims it.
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
    "很多"sv, "许多"sv, "非常"sv, "一个"sv, "一些"sv, "一样"sv, "一下"sv};

// Several entries are longer forms that begin with a shorter entry; each is listed on its own
// because the lookup matches whole words, never a prefix.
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
    "ただ"sv, "さらに"sv, "なお"sv, "つまり"sv};

using StopSet = std::unordered_set<std::string_view>;

// Builds the set for is_stop_word; reserving the combined size first lets the three inserts run
// without the set rehashing as it grows.
StopSet make_stop_set() {
  StopSet words;
  words.reserve(english.size() + chinese.size() + japanese.size());
  // Insert skips an entry already present, so a word listed twice, or in two lists, is kept once.
  words.insert(english.begin(), english.end());
  words.insert(chinese.begin(), chinese.end());
  words.insert(japanese.begin(), japanese.end());
  return words;
}

}  // namespace

// The word is taken as a view and not copied; the lookup hashes its bytes and compares them with
// the entries.
bool is_stop_word(std::string_view folded_word) {
  // A function-local static, so the set is built on the first call only, and C++ guarantees that
  // this build runs once even when several threads call at the same time; later calls only read
  // it.
  static const StopSet words = make_stop_set();
  // Average constant time, whatever the lists' lengths.
  return words.contains(folded_word);
}

}  // namespace talvenor::wordcloud
