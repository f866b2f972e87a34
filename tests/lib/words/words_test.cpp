/*
 * Tests count_words from start to finish: which tokens count as words, how case, stop words, stems
 * and equivalent spellings merge, how Chinese and Japanese text is segmented, and how ties, the
 * result limit, empty, huge and interrupted inputs behave. Results are compared as whole vectors,
 * so the order of the WordCount entries is part of every expectation. The cases show results
 * ordered by count, highest first, with ties in order of first appearance. Two further tests check
 * that TextMap keeps short keys apart and that split_words' ASCII scanner gives the same segments
 * as ICU.
 */
#include "words/words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "chinese_texts.hpp"
#include "words/counting/text_map.hpp"

namespace talvenor::words {

// Equality on both text and count lets EXPECT_EQ compare whole result vectors, and PrintTo makes a
// failure print each entry as text:count.
bool operator==(const WordCount& a, const WordCount& b) {
  return a.text == b.text && a.count == b.count;
}

void PrintTo(const WordCount& word, std::ostream* out) { *out << word.text << ":" << word.count; }

namespace {

using Counts = std::vector<WordCount>;

struct CountCase {
  const char* name;
  std::string text;
  Counts expected;
};

// The expected counts must match in full, in order and with the shown spelling.
void expect_counts(const std::vector<CountCase>& cases) {
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(count_words(c.text), c.expected);
  }
}

// The shown spelling is the variant written most often, or the first one seen on a tie ("Rain"
// over "rain"). Stop words, numbers, one-character words, emoji and lone underscores are left out;
// invalid UTF-8 and NUL bytes act as separators, and a word with a letter and digits is kept.
TEST(CountWords, CountsTheWordsOfEachKindOfText) {
  const std::vector<CountCase> cases = {
      {"english",
       "Rain falls on the town; the town sleeps while rain falls.",
       {{"Rain", 2}, {"falls", 2}, {"town", 2}, {"sleeps", 1}}},
      {"case variants show the most frequent spelling",
       "Cloud cloud CLOUD cloud sky",
       {{"cloud", 4}, {"sky", 1}}},
      {"case variants tie: the first seen is shown", "Cloud cloud CLOUD", {{"Cloud", 3}}},
      {"full case folding", "ΣΟΦΙΑ σοφια STRASSE straße", {{"ΣΟΦΙΑ", 2}, {"STRASSE", 2}}},
      {"possessives",
       "the cloud's edge, clouds’ shapes, CLOUD’S",
       {{"cloud", 3}, {"edge", 1}, {"shapes", 1}}},
      {"stop words in any case and apostrophe",
       "The rain and THE snow, it is what it is. Don’t!",
       {{"rain", 1}, {"snow", 1}}},
      {"numbers and punctuation",
       "2024 rain, 3.14 -- !!! mp3 h2o rain 1,000 (rain) ½ ٣٤",
       {{"rain", 3}, {"mp3", 1}, {"h2o", 1}}},
      {"a word with a letter and digits is a word",
       "COVID19 MP3 x86 Windows10 iPhone15 B2B 3D 2024 10,000 x86 4K５ ３Ｄ",
       {{"x86", 2},
        {"3D", 2},
        {"COVID19", 1},
        {"MP3", 1},
        {"Windows10", 1},
        {"iPhone15", 1},
        {"B2B", 1},
        {"4K５", 1}}},
      {"inner apostrophes and dots join",
       "o'clock U.S.A rock'n'roll o'clock",
       {{"o'clock", 2}, {"U.S.A", 1}, {"rock'n'roll", 1}}},
      {"one-character words", "a b c x y z go 云 é", {{"go", 1}}},
      {"underscores alone are not words", "__ ___ snake_case", {{"snake_case", 1}}},
      {"chinese",
       "我们今天讨论词云的生成方法。词云的生成方法有很多种。",
       {{"词云", 2}, {"生成", 2}, {"方法", 2}, {"讨论", 1}}},
      {"chinese words the dictionary knows stay whole",
       "软件包的发行版放在服务器上，密钥和字符串表达式写在文档里。孟浩然与韦应物都是诗人。",
       {{"软件包", 1},
        {"发行版", 1},
        {"放在", 1},
        {"服务器", 1},
        {"密钥", 1},
        {"字符串", 1},
        {"表达式", 1},
        {"文档", 1},
        {"孟浩然", 1},
        {"韦应物", 1},
        {"诗人", 1}}},
      {"traditional chinese", "這個問題沒有答案，我們的問題", {{"問題", 2}, {"答案", 1}}},
      {"grammar is not glued onto words",
       "这是新的版本，文件中的内容你的电脑也可以。這是我的問題，它的答案在文件中的第三行。",
       {
           {"文件", 2},
           {"版本", 1},
           {"内容", 1},
           {"电脑", 1},
           {"問題", 1},
           {"答案", 1},
       }},
      {"a line break between han characters joins them",
       "安装软件\n  包，更新软件\r\n包。不是\n\n软件\n\n包",
       {{"软件包", 2}, {"安装", 1}, {"软件", 1}}},
      {"a line break between kana characters joins them",
       "パッ\nケージをインス\nトールしてください。",
       {{"パッケージ", 1}, {"インストール", 1}}},
      {"japanese",
       "これは日本語の文章です。日本語は難しいですが、面白いです。",
       {{"日本語", 2}, {"文章", 1}, {"難しい", 1}, {"面白い", 1}}},
      {"mixed scripts", "中文English混合 English", {{"English", 2}, {"中文", 1}, {"混合", 1}}},
      {"russian", "Привет, мир! ПРИВЕТ", {{"Привет", 2}, {"мир", 1}}},
      {"russian stop words in any case and with ё or е",
       "На столе лежала книга, и её страницы были по краям жёлтыми. Ее купили для него, "
       "потому что ЭТОТ автор ему очень нравится, а книга, которую он ждал, уже вышла.",
       {{"книга", 2},
        {"столе", 1},
        {"лежала", 1},
        {"страницы", 1},
        {"краям", 1},
        {"жёлтыми", 1},
        {"купили", 1},
        {"автор", 1},
        {"очень", 1},
        {"нравится", 1},
        {"которую", 1},
        {"ждал", 1},
        {"вышла", 1}}},
      {"german stop words",
       "Die Straße ist sehr ruhig, dass sie schläft.",
       {{"Straße", 1}, {"ruhig", 1}, {"schläft", 1}}},
      {"french stop words",
       "Le chat et la souris, il mange.",
       {{"chat", 1}, {"souris", 1}, {"mange", 1}}},
      {"spanish stop words", "El perro también está en la casa.", {{"perro", 1}, {"casa", 1}}},
      {"english words that are function words elsewhere",
       "The war changed the man; his son sold a car.",
       {{"war", 1}, {"changed", 1}, {"man", 1}, {"son", 1}, {"sold", 1}, {"car", 1}}},
      {"right to left",
       "שלום עולם שלום مرحبا بالعالم",
       {{"שלום", 2}, {"עולם", 1}, {"مرحبا", 1}, {"بالعالم", 1}}},
      {"combining marks", "cafe\u0301 cafe\u0301 e\u0301", {{"cafe\u0301", 2}}},
      {"emoji are not words", "👍👍 party 👍🏽 👨‍👩‍👧", {{"party", 1}}},
      {"invalid utf-8 separates",
       "cloud\xff\xfe"
       "cloud \xed\xa0\x80rain\xc3",
       {{"cloud", 2}, {"rain", 1}}},
      {"nul bytes separate", std::string("rain\0rain\0\0snow", 16), {{"rain", 2}, {"snow", 1}}},
  };
  expect_counts(cases);
}

// A word's forms count together under their stem, shown as the text most often writes it.
TEST(CountWords, CountsAWordsFormsTogether) {
  // The stem's most frequent form is shown: "файлы" is written twice, and "drift" wins its tie
  // with "drifted" by coming first. German and French forms merge only because their stop words
  // reveal the language.
  expect_counts({
      {"russian", "файл файлы файла файлов файле файлы каталог", {{"файлы", 6}, {"каталог", 1}}},
      {"english", "The clouds drift; a cloud drifted over clouds.", {{"clouds", 3}, {"drift", 2}}},
      {"german by its stop words",
       "Die Häuser und das Haus, die Häuser der Stadt",
       {{"Häuser", 3}, {"Stadt", 1}}},
      {"french by its stop words",
       "des maisons et la maison, une maison de la ville",
       {{"maison", 3}, {"ville", 1}}},
      {"words of other scripts keep their forms",
       "データ データー 水墨",
       {{"データ", 1}, {"データー", 1}, {"水墨", 1}}},
  });
}

// Spellings that differ only in forms a reader does not see count as one word, shown as the
// text most often writes it.
TEST(CountWords, CountsEquivalentSpellingsAsOne) {
  // Full-width and ASCII spellings merge and the more frequent one is shown: ＰＤＦ appears twice
  // against PDF's once, and the tied Windows10 forms show the first seen.
  const std::vector<CountCase> cases = {
      {"full-width latin and digits",
       "ＰＤＦ PDF ＰＤＦ Ｗｉｎｄｏｗｓ１０ Windows10",
       {{"ＰＤＦ", 3}, {"Ｗｉｎｄｏｗｓ１０", 2}}},
      {"composed and decomposed accents", "café cafe\u0301 café", {{"café", 3}}},
      {"soft hyphens", "hyphen hy\u00ADphen hy\u00ADphen", {{"hy\u00ADphen", 3}}},
      {"variation selectors", "hello hello\uFE0F", {{"hello", 2}}},
  };
  expect_counts(cases);
}

// A single kana sentence must not turn its neighbours into Japanese: each sentence is segmented by
// its own language.
TEST(CountWords, ChoosesChineseOrJapaneseSentenceBySentence) {
  const std::vector<CountCase> cases = {
      {"a chinese and a japanese sentence in one paragraph",
       "我们今天讨论词云的生成方法。日本語の文章です。词云的生成方法有很多种。",
       {{"词云", 2}, {"生成", 2}, {"方法", 2}, {"讨论", 1}, {"日本語", 1}, {"文章", 1}}},
      {"one の takes only its own sentence",
       "我喜欢这个观点。製品の説明。",
       {{"喜欢", 1}, {"观点", 1}, {"製品", 1}, {"説明", 1}}},
      {"a chinese sentence beside japanese keeps its reading",
       "東京の天気。你们这里的天气很好。",
       {{"東京", 1}, {"天気", 1}, {"天气", 1}}},
      {"a verb only ever conjugated is not drawn",
       "梅雨が去って、台風が去った。",
       {{"梅雨", 1}, {"台風", 1}}},
  };
  expect_counts(cases);
}

// Place names keep their suffix (都, 区, 府, 県) as MeCab's morphology tells it; ICU's word
// rules, which serve where MeCab is missing, split it off.
TEST(CountWords, KeepsJapanesePlaceNamesWhole) {
  // Skipped unless MeCab segments Japanese, because ICU's rules split the suffix off and these
  // expectations would fail.
  if (japanese_segmenter() != "mecab") GTEST_SKIP() << "MeCab or its dictionary is not installed";
  // With a variation selector the majority spelling is shown: two of three in the first case, one
  // of three in the second.
  const std::vector<CountCase> cases = {
      {"japanese with only japanese forms for a sign",
       "東京都、大阪府、神奈川県、東京都、東京都、東京都、東京都",
       {{"東京都", 5}, {"大阪府", 1}, {"神奈川県", 1}}},
      {"a list under a heading with kana",
       "主な都市\n\n東京都\n\n東京都\n\n東京都。東京都。東京都",
       {{"東京都", 5}, {"都市", 1}}},
      {"an ideographic variation selector, most often written",
       "葛\U000E0100飾区に住む。葛\U000E0100飾区と葛飾区。",
       {{"葛\U000E0100飾区", 3}, {"住む", 1}}},
      {"an ideographic variation selector, less often written",
       "葛飾区と葛飾区と葛\U000E0100飾区",
       {{"葛飾区", 3}}},
  };
  expect_counts(cases);
}

TEST(CountWords, KeepsChineseNamesAndUnknownWordsWhole) {
  const std::vector<CountCase> cases = {
      {"names the dictionary lacks, beside characters of grammar",
       "宝钗又来了。袭人听了。叫紫鹃的来。",
       {{"宝钗", 1}, {"袭人", 1}, {"紫鹃", 1}}},
      {"a character of grammar at the edge of an unknown word is split off",
       "这会子",
       {{"会子", 1}}},
      {"traditional characters are looked up simplified and drawn as written",
       "東京都的人們都說東京都很大",
       {{"東京都", 2}, {"人們", 1}}},
      {"one kana in a chinese sentence leaves it chinese",
       "他们说北京大学の图书馆很大",
       {{"北京大学", 1}, {"图书馆", 1}}},
  };
  expect_counts(cases);
}

// The dictionary holds 贾母笑 and not 贾母: only the document's statistics cut the name off.
TEST(CountWords, TakesANameThatRecursAmongManyNeighboursAsAWordOfTheDocument) {
  // At 60 occurrences the name stands alone and no longer word begins with it; at 20 the
  // dictionary's longer word still wins.
  const Counts many = count_words(name_among_many_neighbours(60));
  ASSERT_FALSE(many.empty());
  EXPECT_EQ(many[0], (WordCount{"贾母", 60}));
  const auto glued = [](const WordCount& word) {
    return word.text.starts_with("贾母") && word.text != "贾母";
  };
  EXPECT_FALSE(std::any_of(many.begin(), many.end(), glued));
  const Counts few = count_words(name_among_many_neighbours(20));
  EXPECT_TRUE(std::any_of(few.begin(), few.end(), glued));
  // In a long text the name's share is small, and the dictionary's 贾母笑 is still passed over.
  std::string long_text = name_among_many_neighbours(60);
  // 15,000 extra sentences make the name's share small, yet it still stays whole with all 60 of
  // its occurrences.
  for (int i = 0; i < 15'000; ++i) long_text += "今天天气很好。";
  const Counts in_long = count_words(long_text);
  EXPECT_FALSE(std::any_of(in_long.begin(), in_long.end(), glued));
  EXPECT_TRUE(std::find(in_long.begin(), in_long.end(), WordCount{"贾母", 60}) != in_long.end());
}

TEST(CountWords, KeepsChineseWordsThatHoldLatinLettersWhole) {
  EXPECT_EQ(count_words("T恤很好看，做B超检查，A股上涨。T恤，C语言。"),
            (std::vector<WordCount>{
                {"T恤", 2}, {"好看", 1}, {"B超", 1}, {"检查", 1}, {"A股", 1}, {"C语言", 1}}));
}

// Distinct three-letter words none of which is a stop word: "qaa", "qab", ...
// Letters that make no stop word and no ending a stemmer takes off.
constexpr std::string_view plain_letters = "bcdfghjkmnpqrtvwxz";

// The index written in plain letters after "qx".
std::string made_up_word(std::size_t index) {
  std::string word = "qx";
  // Writes the index in base 18 with its lowest digit first, and runs at least once so that index
  // 0 still gets a letter: 0 gives "qxb", 19 gives "qxcc".
  for (std::size_t n = index; n > 0 || word.size() == 2; n /= plain_letters.size()) {
    word += plain_letters[n % plain_letters.size()];
  }
  return word;
}

// Indices 5, 12, … 299 (43 words) are seen twice and come first in order of first appearance;
// words seen once fill the rest up to 200, and a limit of 3 keeps only the first three.
TEST(CountWords, KeepsTheMostFrequentWithTiesInOrderOfFirstAppearance) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += made_up_word(i) + " ";
  for (int i = 299; i >= 0; i -= 7) text += made_up_word(i) + " ";  // seen again, backwards

  Counts expected;
  // 299 % 7 is 5, so the repeated words run from index 5 upward in steps of 7.
  for (int i = 299 % 7; i < 300; i += 7) expected.push_back({made_up_word(i), 2});
  for (int i = 0; i < 300 && expected.size() < 200; ++i) {
    if (i % 7 != 299 % 7) expected.push_back({made_up_word(i), 1});
  }
  EXPECT_EQ(count_words(text), expected);
  EXPECT_EQ(count_words(text, 3), Counts(expected.begin(), expected.begin() + 3));
}

TEST(CountWords, TextWithoutWordsFails) {
  // Each text here is made only of tokens the counting rules drop (blanks, numbers, punctuation,
  // one-character words, invalid bytes, emoji), so nothing is left even for the filler fallback.
  for (const std::string text : {"", "   \n\t", "123 4.5 6,000", "!!! ... ???", "a b c 中 é",
                                 "\xff\xfe\xed\xa0\x80", "👍 🎉", "的 了 是 我"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(count_words(text), NoWordsError);
  }
}

// Fillers are left out while a text has other words, and drawn when it has none.
TEST(CountWords, DrawsFillersOnlyWhenNothingElseIsLeft) {
  // Stop words are counted when they are all the text has; "宝玉" alone survives where it is
  // present. "war", kept in English, is dropped in German text.
  expect_counts({
      {"english",
       "the and of it is THE",
       {{"the", 2}, {"and", 1}, {"of", 1}, {"it", 1}, {"is", 1}}},
      {"chinese", "我们 知道 起来 一面 两个 知道 宝玉", {{"宝玉", 1}}},
      {"only chinese fillers", "我们 知道 起来 知道", {{"知道", 2}, {"我们", 1}, {"起来", 1}}},
      {"russian forms with ё and е", "её ее ней книга", {{"книга", 1}}},
      {"the text's latin language takes its stop list",
       "Die Katze war da, die Maus war weg.",
       {{"Katze", 1}, {"Maus", 1}}},
  });
}

// The callback is called while counting; an exception thrown from it on the third call must leave
// count_words with no further calls. Uninterrupted, it must be called at least once per 64 KiB,
// about 15 times for this million-byte text.
TEST(CountWords, InterruptionPropagates) {
  std::string text;
  while (text.size() < 1'000'000) text += "storm over the harbour tonight ";
  struct Stop {};
  int calls = 0;
  EXPECT_THROW(count_words(text, 200,
                           [&] {
                             if (++calls == 3) throw Stop{};
                           }),
               Stop);
  EXPECT_EQ(calls, 3);

  calls = 0;
  count_words(text, 200, [&] { ++calls; });
  EXPECT_GE(calls, static_cast<int>(text.size() / (64 * 1024)));
}

TEST(CountWords, HugeInputs) {
  std::string repeated;
  for (int i = 0; i < 1'000'000; ++i) repeated += "storm ";
  EXPECT_EQ(count_words(repeated), (Counts{{"storm", 1'000'000}}));

  // A 10 MB token is not counted, yet the words after it still are.
  const std::string endless_word = std::string(10'000'000, 'x') + " storm storm";
  EXPECT_EQ(count_words(endless_word), (Counts{{"storm", 2}}));

  std::string endless_accented;
  while (endless_accented.size() < 10'000'000) endless_accented += "é";
  EXPECT_EQ(count_words(endless_accented + " storm"), (Counts{{"storm", 1}}));

  // 3,000,000 bytes hold 500,000 pairs of 中文; more than 400,000 must survive the cuts between
  // pieces.
  std::string endless_chinese;  // no separator anywhere: it is cut into bounded pieces
  while (endless_chinese.size() < 3'000'000) endless_chinese += "中文";
  const Counts chinese = count_words(endless_chinese);
  ASSERT_FALSE(chinese.empty());
  EXPECT_EQ(chinese[0].text, "中文");
  EXPECT_GT(chinese[0].count, 400'000);
}

// Short keys are told apart by their hashes alone: every key of one and two bytes, and keys of
// eight and nine bytes that differ in one byte, each keep an entry of their own.
TEST(TextMap, KeepsEveryShortKeyApart) {
  // 256 one-byte keys, 65,536 two-byte keys and 16 byte values at each position of 8- and 9-byte
  // keys of 'a'. No value hits 'a', so every key is distinct, and a collision would show as a
  // smaller size or a wrong value.
  TextMap<int> map;
  std::vector<std::string> keys;
  for (int first = 0; first < 256; ++first) {
    keys.emplace_back(1, static_cast<char>(first));
    for (int second = 0; second < 256; ++second) {
      keys.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
  }
  for (const std::size_t length : {8, 9}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int byte = 0; byte < 256; byte += 17) {
        std::string key(length, 'a');
        key[at] = static_cast<char>(byte);
        keys.push_back(key);
      }
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  ASSERT_EQ(map.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(map[keys[i]], static_cast<int>(i));
}

// A million words seen once each; the result holds 200 entries by default, and all are tied, so
// they must be the first 200 written.
TEST(CountWords, MillionDistinctWords) {
  std::string text;
  std::vector<std::string> first_words;
  for (std::size_t i = 0; i < 1'000'000; ++i) {
    const std::string word = made_up_word(i);
    if (first_words.size() < 200) first_words.push_back(word);
    text += word + " ";
  }
  const Counts counts = count_words(text);
  ASSERT_EQ(counts.size(), 200u);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    EXPECT_EQ(counts[i], (WordCount{first_words[i], 1}));
  }
}

TEST(CountWords, FrequentWordsKeepTheirCountsAmongManyRareOnes) {
  std::string text;
  // "storm" follows every 300th word, 1,000 times in all, and must keep its full count although
  // the rare words crowd it.
  for (std::size_t i = 0; i < 300'000; ++i) {  // more distinct words than are held at once
    const std::string word = made_up_word(i);
    text += word + (i % 300 == 299 ? " storm " : " ");
  }
  const Counts counts = count_words(text, 1);
  EXPECT_EQ(counts, (Counts{{"storm", 1000}}));
}

// The ASCII scanner must give exactly ICU's segments.
TEST(SplitWords, AsciiScannerMatchesIcu) {
  // Hand-picked edge cases around apostrophes, dots, underscores, digits, @, line breaks and the
  // borders with non-ASCII text.
  const std::vector<std::string> table = {"don't stop",
                                          "e.g. U.S.A. x",
                                          "a:b",
                                          "abc123 123abc 1a2",
                                          "foo_bar _x x_ ___ 1_ _1 _",
                                          "9__ 9_ a1__ a__1 _a1",
                                          "1,000.5 1.a a.1 1'2 a''b a'",
                                          "'tis isn't'",
                                          "a-b a--b",
                                          "a.b'c a'.b a..b 1.,2 x_.y a._b",
                                          "a1'b a'b1 1'a 1.2.3a 1.5x",
                                          "a;b 1;2 a\"b",
                                          "tab\tnew\nline\r\ncr\fform\vvertical",
                                          "naïve café-au-lait",
                                          "ab.中 中.ab 1.中",
                                          "mail@example.com x@y @@ @1 1@ a.@ @'s _@ é@"};
  for (const std::string& text : table) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_words(text, AsciiRuns::scanned), split_words(text, AsciiRuns::through_icu));
  }

  const std::vector<std::string> pieces = {
      "a",  "Z", "0", "_",  ".", "'",  ",",      ";", ":",    " ",      "\t", "\n",
      "\r", "-", "@", "\"", "é", "中", "\u0301", "’", "\xff", "\u200d", "カ", std::string(1, '\0')};
  // A fixed seed makes each random text reproducible. Each round joins 0 to 15 pieces, and ASSERT
  // stops at the first mismatch rather than reporting thousands.
  std::mt19937 random(12345);
  for (int round = 0; round < 20'000; ++round) {
    std::string text;
    for (int n = static_cast<int>(random() % 16); n > 0; --n)
      text += pieces[random() % pieces.size()];
    SCOPED_TRACE(text);
    ASSERT_EQ(split_words(text, AsciiRuns::scanned), split_words(text, AsciiRuns::through_icu));
  }
}

}  // namespace
}  // namespace talvenor::words
