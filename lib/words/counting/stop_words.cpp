#include "words/counting/stop_words.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace talvenor::words {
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
    "ござる"sv, "よい"sv, "いい"sv, "良い"sv, "ください"sv, "下さい"sv,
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

// Folded Cyrillic keeps ё apart from е, and texts write either: both spellings are listed.
constexpr std::array russian = {
    // prepositions
    "на"sv, "по"sv, "за"sv, "из"sv, "от"sv, "до"sv, "для"sv, "без"sv, "под"sv, "над"sv, "при"sv,
    "про"sv, "через"sv, "между"sv, "перед"sv, "около"sv, "после"sv, "среди"sv, "ко"sv, "со"sv,
    "во"sv, "об"sv, "обо"sv, "изо"sv,
    // conjunctions and particles
    "но"sv, "или"sv, "либо"sv, "что"sv, "чтобы"sv, "как"sv, "если"sv, "когда"sv, "потому"sv,
    "поэтому"sv, "хотя"sv, "пока"sv, "тоже"sv, "также"sv, "однако"sv, "ли"sv, "ни"sv, "то"sv,
    "чем"sv, "не"sv, "же"sv, "бы"sv, "вот"sv, "уж"sv, "лишь"sv, "только"sv, "даже"sv, "ведь"sv,
    "пусть"sv, "да"sv, "нет"sv,
    // personal and reflexive pronouns
    "ты"sv, "он"sv, "она"sv, "оно"sv, "мы"sv, "вы"sv, "они"sv, "меня"sv, "мне"sv, "мной"sv,
    "тебя"sv, "тебе"sv, "тобой"sv, "его"sv, "него"sv, "ему"sv, "нему"sv, "им"sv, "ним"sv, "нём"sv,
    "нем"sv, "её"sv, "ее"sv, "неё"sv, "нее"sv, "ей"sv, "ней"sv, "ею"sv, "их"sv, "них"sv, "ими"sv,
    "ними"sv, "нас"sv, "нам"sv, "нами"sv, "вас"sv, "вам"sv, "вами"sv, "себя"sv, "себе"sv, "собой"sv,
    // possessives
    "мой"sv, "моя"sv, "моё"sv, "мое"sv, "мои"sv, "моего"sv, "моей"sv, "твой"sv, "твоя"sv, "твои"sv,
    "наш"sv, "наша"sv, "наше"sv, "наши"sv, "нашего"sv, "нашей"sv, "нашем"sv, "нашим"sv, "наших"sv,
    "ваш"sv, "ваша"sv, "ваше"sv, "ваши"sv, "свой"sv, "своя"sv, "своё"sv, "свое"sv, "свои"sv,
    "своего"sv, "своей"sv, "своих"sv, "своим"sv,
    // demonstratives, relatives and quantifiers
    "этот"sv, "эта"sv, "это"sv, "эти"sv, "этого"sv, "этой"sv, "этому"sv, "этим"sv, "этих"sv,
    "эту"sv, "этом"sv, "тот"sv, "та"sv, "те"sv, "того"sv, "той"sv, "тому"sv, "тем"sv, "тех"sv,
    "ту"sv, "такой"sv, "такая"sv, "такое"sv, "такие"sv, "таким"sv, "такими"sv, "который"sv,
    "которая"sv, "которое"sv, "которые"sv, "которого"sv, "которой"sv, "котором"sv, "которых"sv,
    "которым"sv, "кто"sv, "кого"sv, "кому"sv, "чего"sv, "чему"sv, "чём"sv, "весь"sv, "вся"sv,
    "всё"sv, "все"sv, "всего"sv, "всех"sv, "всем"sv, "всей"sv, "сам"sv, "сама"sv, "само"sv,
    "сами"sv, "каждый"sv, "каждая"sv, "каждое"sv, "каждого"sv, "каждой"sv, "какой"sv, "какая"sv,
    "какие"sv, "много"sv, "многие"sv, "немного"sv, "несколько"sv,
    // forms of "to be" and modal words
    "быть"sv, "был"sv, "была"sv, "было"sv, "были"sv, "будет"sv, "будут"sv, "буду"sv, "будем"sv,
    "есть"sv, "можно"sv, "нужно"sv, "надо"sv,
    // adverbs of degree, time and place
    "очень"sv, "так"sv, "там"sv, "тут"sv, "здесь"sv, "где"sv, "куда"sv, "сейчас"sv, "теперь"sv,
    "тогда"sv, "потом"sv, "сначала"sv, "раньше"sv, "всегда"sv, "иногда"sv, "никогда"sv, "уже"sv,
    "ещё"sv, "еще"sv, "опять"sv, "снова"sv, "почти"sv, "более"sv, "менее"sv, "больше"sv, "меньше"sv,
    "просто"sv, "именно"sv, "ничего"sv};

// The lists apply to every text, whatever its language. So German, French and Spanish function
// words that are also common English content words ("war", "man", "son", "car", "sin", "era",
// "ton", "eu", "ai") are left out: an English cloud about a war must keep its biggest word. The
// few that lead their own language's counts ("die", "den", "hat", "pour", "hay") are kept, since
// their English namesakes are far rarer.
//
// Folding turns ß into ss, so words with ß are listed with ss.
constexpr std::array german = {
    // articles and determiners
    "der"sv, "die"sv, "das"sv, "den"sv, "dem"sv, "des"sv, "ein"sv, "eine"sv, "einen"sv, "einem"sv,
    "einer"sv, "eines"sv, "kein"sv, "keine"sv, "keinen"sv, "dieser"sv, "diese"sv, "dieses"sv,
    "diesen"sv, "diesem"sv, "jeder"sv, "jede"sv, "jedes"sv, "alle"sv, "allen"sv, "alles"sv,
    "andere"sv, "anderen"sv, "selbst"sv,
    // pronouns
    "ich"sv, "du"sv, "er"sv, "sie"sv, "es"sv, "wir"sv, "ihr"sv, "mich"sv, "mir"sv, "dich"sv,
    "dir"sv, "ihn"sv, "ihm"sv, "ihnen"sv, "uns"sv, "euch"sv, "sich"sv, "mein"sv, "meine"sv,
    "dein"sv, "sein"sv, "seine"sv, "seinen"sv, "seiner"sv, "ihre"sv, "ihren"sv, "ihrer"sv,
    "unser"sv, "unsere"sv, "wer"sv, "welche"sv, "welcher"sv,
    // auxiliaries and modal verbs
    "ist"sv, "sind"sv, "bist"sv, "waren"sv, "gewesen"sv, "sei"sv, "wäre"sv, "habe"sv, "hast"sv,
    "hat"sv, "haben"sv, "hatte"sv, "hatten"sv, "hätte"sv, "werde"sv, "wird"sv, "werden"sv,
    "wurde"sv, "wurden"sv, "würde"sv, "worden"sv, "kann"sv, "können"sv, "konnte"sv, "muss"sv,
    "müssen"sv, "soll"sv, "sollte"sv, "wollen"sv,
    // prepositions
    "im"sv, "ins"sv, "auf"sv, "aus"sv, "bei"sv, "beim"sv, "mit"sv, "nach"sv, "von"sv, "vom"sv,
    "zu"sv, "zum"sv, "zur"sv, "für"sv, "über"sv, "unter"sv, "vor"sv, "durch"sv, "gegen"sv, "ohne"sv,
    "um"sv, "bis"sv, "seit"sv, "während"sv,
    // conjunctions and adverbs
    "und"sv, "oder"sv, "aber"sv, "denn"sv, "sondern"sv, "dass"sv, "ob"sv, "wenn"sv, "als"sv,
    "wie"sv, "weil"sv, "da"sv, "nicht"sv, "auch"sv, "noch"sv, "schon"sv, "nur"sv, "sehr"sv,
    "dann"sv, "doch"sv, "ja"sv, "nein"sv, "nun"sv, "jetzt"sv, "hier"sv, "dort"sv, "immer"sv,
    "wieder"sv, "wo"sv, "mehr"sv, "etwas"sv, "nichts"sv, "viel"sv};

// A French elision joins its word ("l'eau" is one word), so the elided function words that
// stand alone often enough to crowd a cloud are listed whole.
constexpr std::array french = {
    // articles and determiners
    "le"sv, "la"sv, "les"sv, "un"sv, "une"sv, "des"sv, "du"sv, "de"sv, "au"sv, "aux"sv, "ce"sv,
    "cet"sv, "cette"sv, "ces"sv, "tout"sv, "tous"sv, "toute"sv, "toutes"sv, "autre"sv, "autres"sv,
    "chaque"sv, "même"sv, "mêmes"sv,
    // pronouns and possessives
    "je"sv, "tu"sv, "il"sv, "elle"sv, "nous"sv, "vous"sv, "ils"sv, "elles"sv, "te"sv, "se"sv,
    "moi"sv, "toi"sv, "lui"sv, "leur"sv, "leurs"sv, "eux"sv, "mon"sv, "ma"sv, "mes"sv, "ta"sv,
    "tes"sv, "sa"sv, "ses"sv, "notre"sv, "nos"sv, "votre"sv, "vos"sv, "qui"sv, "que"sv, "quoi"sv,
    "dont"sv, "où"sv, "cela"sv, "ça"sv, "ceux"sv, "celle"sv, "celui"sv,
    // forms of "to be", "to have" and other auxiliaries
    "suis"sv, "es"sv, "est"sv, "sommes"sv, "êtes"sv, "sont"sv, "était"sv, "étaient"sv, "été"sv,
    "être"sv, "sera"sv, "serait"sv, "avons"sv, "avez"sv, "ont"sv, "avait"sv, "avaient"sv, "avoir"sv,
    "fait"sv, "peut"sv, "va"sv,
    // elided forms
    "c'est"sv, "c'était"sv, "n'est"sv, "j'ai"sv, "qu'il"sv, "qu'ils"sv, "qu'elle"sv, "qu'on"sv,
    "s'il"sv, "d'un"sv, "d'une"sv, "l'on"sv, "jusqu'à"sv,
    // prepositions
    "dans"sv, "par"sv, "pour"sv, "sur"sv, "sous"sv, "avec"sv, "sans"sv, "chez"sv, "vers"sv,
    "entre"sv, "contre"sv, "depuis"sv, "pendant"sv, "avant"sv, "après"sv, "en"sv,
    // conjunctions and adverbs
    "et"sv, "ou"sv, "mais"sv, "donc"sv, "ni"sv, "si"sv, "comme"sv, "quand"sv, "lorsque"sv,
    "parce"sv, "ne"sv, "pas"sv, "plus"sv, "moins"sv, "très"sv, "aussi"sv, "bien"sv, "déjà"sv,
    "encore"sv, "toujours"sv, "jamais"sv, "alors"sv, "ainsi"sv, "puis"sv, "ici"sv, "là"sv, "peu"sv,
    "trop"sv, "rien"sv, "non"sv, "oui"sv};

constexpr std::array spanish = {
    // articles and determiners
    "el"sv, "la"sv, "los"sv, "las"sv, "lo"sv, "un"sv, "una"sv, "unos"sv, "unas"sv, "del"sv, "al"sv,
    "este"sv, "esta"sv, "esto"sv, "estos"sv, "estas"sv, "ese"sv, "esa"sv, "eso"sv, "esos"sv,
    "esas"sv, "todo"sv, "toda"sv, "todos"sv, "todas"sv, "otro"sv, "otra"sv, "otros"sv, "otras"sv,
    "mismo"sv, "misma"sv, "cada"sv, "mucho"sv, "mucha"sv, "muchos"sv, "muchas"sv, "poco"sv,
    "algo"sv, "nada"sv,
    // pronouns and possessives
    "yo"sv, "tú"sv, "él"sv, "ella"sv, "ellos"sv, "ellas"sv, "nosotros"sv, "nosotras"sv,
    "vosotros"sv, "usted"sv, "ustedes"sv, "me"sv, "te"sv, "se"sv, "le"sv, "les"sv, "nos"sv, "os"sv,
    "mí"sv, "ti"sv, "mi"sv, "mis"sv, "tu"sv, "tus"sv, "su"sv, "sus"sv, "nuestro"sv, "nuestra"sv,
    "que"sv, "qué"sv, "quien"sv, "quién"sv, "cual"sv, "cuál"sv,
    // forms of "to be", "to have" and other auxiliaries
    "es"sv, "está"sv, "están"sv, "estaba"sv, "ser"sv, "fue"sv, "sido"sv, "ha"sv, "han"sv, "había"sv,
    "hay"sv, "haber"sv, "puede"sv,
    // prepositions
    "de"sv, "en"sv, "con"sv, "por"sv, "para"sv, "entre"sv, "sobre"sv, "desde"sv, "hasta"sv,
    "hacia"sv, "contra"sv, "según"sv, "durante"sv, "tras"sv, "ante"sv,
    // conjunctions and adverbs
    "pero"sv, "sino"sv, "porque"sv, "como"sv, "cómo"sv, "cuando"sv, "donde"sv, "dónde"sv, "si"sv,
    "sí"sv, "ni"sv, "no"sv, "muy"sv, "más"sv, "mas"sv, "menos"sv, "también"sv, "tampoco"sv, "ya"sv,
    "aún"sv, "todavía"sv, "solo"sv, "sólo"sv, "tan"sv, "así"sv, "entonces"sv, "luego"sv, "ahora"sv,
    "aquí"sv, "allí"sv};

using StopSet = std::unordered_set<std::string_view>;

template <std::size_t... Sizes>
StopSet make_stop_set(const std::array<std::string_view, Sizes>&... lists) {
  StopSet words;
  words.reserve((Sizes + ...));
  (words.insert(lists.begin(), lists.end()), ...);
  return words;
}

}  // namespace

bool is_stop_word(std::string_view folded_word) {
  static const StopSet words = make_stop_set(english, chinese, traditional_chinese, japanese,
                                             russian, german, french, spanish);
  return words.contains(folded_word);
}

}  // namespace talvenor::words
