#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/utf8.hpp"
#include "chinese_texts.hpp"
#include "words/segmenters/chinese_dictionary.hpp"
#include "words/segmenters/cjk_runs.hpp"
#include "words/segmenters/document_words.hpp"
#include "words/segmenters/icu_segmenter.hpp"
#include "words/segmenters/japanese_segmenter.hpp"
#include "words/segmenters/simplified_forms.hpp"
#include "words/segmenters/text_blocks.hpp"
#include "words/segmenters/unknown_word_model.hpp"
#include "words/words.hpp"

namespace talvenor::words {
namespace {

using Words = std::vector<std::string>;

class Collect final : public WordSink {
 public:
  void word(std::string_view word) override { words.emplace_back(word); }
  Words words;
};

bool mecab_serves() { return japanese_segmenter() == "mecab"; }

TEST(JapaneseWords, MorphologyGivesContentWordsAsTheTextWritesThem) {
  if (!mecab_serves()) GTEST_SKIP() << "MeCab or its dictionary is not installed";
  const std::vector<std::pair<std::string, Words>> table = {
      {"本を読みました。", {"本"}},  // 読む is not written
      {"本を読みました。また読む。読んだ", {"本", "読む", "読む", "読む"}},
      {"ありません。", {}},
      {"ここに書いてください。", {}},  // a pronoun; ください leans on the verb
      {"新しいビルドは速かった", {"新しい", "ビルド"}},
      {"ディストリビューションのパッケージ", {"ディストリビューション", "パッケージ"}},
      {"東京都と葛飾区と大阪に都がある", {"東京都", "葛飾区", "大阪", "都", "ある"}},
  };
  for (const auto& [text, expected] : table) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_words(text), expected);
  }
}

TEST(JapaneseWords, ConjugationFragmentsNeverCount) {
  const std::string text =
      "できません。していません。ありません。ください。しました。できます。"
      "ディストリビューションをビルドしてください。";
  const std::vector<WordCount> counted = count_words(text);
  for (const WordCount& word : counted) {
    for (const char* fragment : {"せん", "てい", "でき", "しま", "ありま", "くだ", "さい", "ディス",
                                 "トリ", "ビル", "ション"}) {
      EXPECT_NE(word.text, fragment);
    }
  }
  std::vector<std::string> texts;
  for (const WordCount& word : counted) texts.push_back(word.text);
  EXPECT_EQ(texts, (Words{"ディストリビューション", "ビルド"}));
}

TEST(JapaneseWords, WithoutMorphologyIcuServesAndKatakanaIsJoined) {
  EXPECT_EQ(open_japanese_morphology(std::filesystem::path("/nonexistent/dic")), nullptr);
  const std::function<void()> no_interruption;
  const base::Interruption clock(no_interruption);
  IcuSegmenter icu(clock);
  JapaneseSegmenter japanese([] { return nullptr; }, icu);
  Collect collected;
  japanese.segment("ディストリビューションをビルドする", collected);
  EXPECT_EQ(collected.words.front(), "ディストリビューション");
  EXPECT_NE(std::find(collected.words.begin(), collected.words.end(), "ビルド"),
            collected.words.end());
}

// A compiled dictionary of the given nodes, the common ideographs' table pointing at the
// root's children.
std::vector<unsigned char> compiled_dictionary(const std::vector<double>& log_probabilities,
                                               const std::vector<std::uint32_t>& code_points,
                                               const std::vector<std::uint32_t>& first_children) {
  std::vector<unsigned char> bytes = {'T', 'V', 'Z', 'H'};
  const auto append = [&bytes](const auto& value) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
  };
  append(std::uint32_t{2});
  append(static_cast<std::uint32_t>(code_points.size()));
  append(std::uint32_t{0});
  append(std::uint64_t{10});
  append(-2.5);
  for (const double p : log_probabilities) append(p);
  for (const std::uint32_t c : code_points) append(c);
  for (const std::uint32_t f : first_children) append(f);
  std::vector<std::uint32_t> roots(0x9FFF - 0x3400 + 1, 0);
  // Damaged trees may name children past the nodes; the roots table holds only nodes there are.
  const auto nodes = static_cast<std::uint32_t>(code_points.size());
  for (std::uint32_t node = first_children[0]; node < std::min(first_children[1], nodes); ++node) {
    if (code_points[node] >= 0x3400 && code_points[node] <= 0x9FFF)
      roots[code_points[node] - 0x3400] = node;
  }
  for (const std::uint32_t r : roots) append(r);
  return bytes;
}

// Runs of punctuation alone are passed over; a mark that ICU takes for a letter still counts.
TEST(IcuWords, PunctuationAloneHoldsNone) {
  const base::Interruption clock;
  IcuSegmenter icu(clock);
  const std::vector<std::pair<std::string, Words>> cases = {
      {"、。「」“”——…　！？", {}},
      {"（Ελλάδα）。", {"Ελλάδα"}},
      {"«@»", {"@"}},
      {"\u1AA0\u1AA1", {"\u1AA0\u1AA1"}},
      {"“٣”", {}},
  };
  for (const auto& [run, expected] : cases) {
    Collect words;
    icu.segment(run, words);
    EXPECT_EQ(words.words, expected) << run;
  }
}

TEST(ChineseDictionary, SearchesItsNodesWhereTheyLie) {
  // The root, 中 (a word), 国 (no word), then 中国 (a word).
  const auto bytes =
      compiled_dictionary({1.0, -1.5, 1.0, -0.5}, {0, U'中', U'国', U'国'}, {1, 3, 4, 4, 4});
  const ChineseDictionary dictionary{std::span<const unsigned char>(bytes)};
  const auto zhong = dictionary.child(ChineseDictionary::root, U'中');
  const auto zhongguo = dictionary.child(zhong, U'国');
  EXPECT_EQ(zhong, 1u);
  EXPECT_EQ(zhongguo, 3u);
  EXPECT_TRUE(dictionary.is_word(zhong));
  EXPECT_EQ(dictionary.log_probability(zhongguo), -0.5);
  EXPECT_FALSE(dictionary.is_word(dictionary.child(ChineseDictionary::root, U'国')));
  EXPECT_EQ(dictionary.child(zhongguo, U'人'), ChineseDictionary::none);
  EXPECT_EQ(dictionary.child(ChineseDictionary::root, U'a'), ChineseDictionary::none);
  EXPECT_EQ(dictionary.unknown_log_probability(), -2.5);
}

// The Chinese dictionary knows words that hold ASCII letters or digits (T恤, 卡拉OK): a run
// takes in the short ones that touch it where a word of their own could not go on.
TEST(CjkRuns, TakeInShortAsciiWordsThatTouchThem) {
  const std::vector<std::pair<std::string, Words>> table = {
      {"买T恤和B超", {"买T恤和B超"}},
      {"去卡拉OK。", {"去卡拉OK"}},
      {"A股, 中文English混合", {"A股", "中文English混合"}},
      {"Windows10中文", {"中文"}},                // too long to be part of a Chinese word
      {"x_a中 a.b中 中b's", {"中", "中", "中"}},  // the ASCII goes on as a word of its own
      {"é中", {"中"}},
  };
  std::vector<CjkRun> found;  // one for all the texts, as the blocks of a text share one
  for (const auto& [text, expected] : table) {
    SCOPED_TRACE(text);
    Words runs;
    find_cjk_runs(text, found);
    for (const CjkRun& run : found) runs.push_back(text.substr(run.start, run.end - run.start));
    EXPECT_EQ(runs, expected);
  }
}

// Sentences end at 。！？!? and blank lines, in ASCII text between the runs as elsewhere.
TEST(CjkRuns, NumberTheirSentences) {
  const std::vector<std::pair<std::string, std::vector<std::size_t>>> table = {
      {"中文. Tell me! 中文", {0, 1}},
      {"中文\n\nEnglish text\n中文\n中文", {0, 1}},  // the last line break joins the run
      {"中文。A?B é 中", {0, 2}},
      {"Why? Why not?\n\n中文", {3}},
  };
  std::vector<CjkRun> runs;
  for (const auto& [text, expected] : table) {
    SCOPED_TRACE(text);
    find_cjk_runs(text, runs);
    std::vector<std::size_t> sentences;
    for (const CjkRun& run : runs) sentences.push_back(run.sentence);
    EXPECT_EQ(sentences, expected);
  }
}

// Dictionary segmentation needs memory in proportion to the block it is given, whatever the
// text: a block ends soon after its size, even where no separator comes.
TEST(TextBlocks, EndSoonAfterTheirSizeOnTextsWithoutSeparators) {
  constexpr std::size_t most_block_bytes = 128 * 1024 + 8;
  for (const std::string unit : {"中a文b", "中文", "中\u0301", "カ1", "ไทย"}) {
    SCOPED_TRACE(unit);
    std::string text;
    while (text.size() < 1'000'000) text += unit;
    EXPECT_LE(block_end(text, 0), most_block_bytes);
    EXPECT_LE(block_end(text, 500'000) - 500'000, most_block_bytes);
  }
}

TEST(ChineseDictionary, RefusesADamagedDictionary) {
  const auto rejects = [](const std::vector<unsigned char>& data) {
    EXPECT_THROW(ChineseDictionary{std::span<const unsigned char>(data)}, std::runtime_error);
  };
  const auto whole = compiled_dictionary({1.0, -1.0}, {0, U'中'}, {1, 2, 2});
  rejects({});
  rejects(std::vector<unsigned char>(whole.begin(), whole.begin() + 32));  // no arrays
  rejects(std::vector<unsigned char>(whole.begin(), whole.end() - 4));     // one cut short
  rejects(compiled_dictionary({1.0, -1.0}, {0, U'中'}, {1, 7, 7}));        // past the end
  auto renamed = whole;
  renamed[0] = 'X';
  rejects(renamed);
  // A node whose children lie before it is found when a search reaches it.
  const auto backwards = compiled_dictionary({1.0, -1.0, -1.0}, {0, U'中', U'国'}, {1, 3, 0, 3});
  const ChineseDictionary dictionary{std::span<const unsigned char>(backwards)};
  EXPECT_THROW(dictionary.child(1, U'国'), std::runtime_error);
}

TEST(ChineseDictionary, TheBuiltInOneKnowsCommonWords) {
  const ChineseDictionary& dictionary = ChineseDictionary::built_in();
  const auto zhong = dictionary.child(ChineseDictionary::root, U'中');
  const auto zhongguo = dictionary.child(zhong, U'国');
  ASSERT_NE(zhongguo, ChineseDictionary::none);
  EXPECT_TRUE(dictionary.is_word(zhongguo));
  EXPECT_LT(dictionary.log_probability(zhongguo), 0);
  EXPECT_GT(dictionary.log_probability(zhongguo), dictionary.unknown_log_probability());
}

// A text that comes in blocks cut anywhere between characters, even within a pair, gives the
// words the whole text gives.
TEST(DocumentWords, AreTheSameHoweverTheTextIsCutIntoBlocks) {
  const std::string text = name_among_many_neighbours(60) + "東京都";
  const auto words_of = [&](std::size_t block_bytes) {
    DocumentWordFinder finder(text.size(), ChineseDictionary::built_in(),
                              SimplifiedForms::built_in());
    for (std::size_t start = 0; start < text.size(); start += block_bytes) {
      finder.add(std::string_view(text).substr(start, block_bytes));
    }
    return finder.words();
  };
  const DocumentWords whole = words_of(text.size());
  EXPECT_LT(whole.log_probability(U'贾', U'母'), 0);
  EXPECT_GT(whole.log_probability(U'母', U'笑'), 0);  // one neighbour before it alone
  EXPECT_GT(whole.log_probability(U'东', U'京'), 0);  // seen once
  for (const std::size_t block_bytes : {3, 6, 999, 1002}) {
    SCOPED_TRACE(block_bytes);
    EXPECT_EQ(words_of(block_bytes).log_probability(U'贾', U'母'),
              whole.log_probability(U'贾', U'母'));
  }
}

// The table grows as pairs come, up to the capacity the text's size gives it; once that is
// three quarters full, pairs first seen after are not counted.
TEST(DocumentWords, PairsAfterAFullTableAreNotCounted) {
  std::string distinct_pairs;
  for (char32_t c = U'\u4E00'; c < U'\u4E00' + 2000; ++c) {
    base::append_utf8(distinct_pairs, c);
    if (c % 10 == 0) distinct_pairs += "。";
  }
  const std::string text = distinct_pairs + name_among_many_neighbours(60);
  const auto words_of = [&](std::size_t text_bytes) {
    DocumentWordFinder finder(text_bytes, ChineseDictionary::built_in(),
                              SimplifiedForms::built_in());
    finder.add(text);
    return finder.words();
  };
  EXPECT_LT(words_of(12 * 4096).log_probability(U'贾', U'母'), 0);
  EXPECT_GT(words_of(12 * 1024).log_probability(U'贾', U'母'), 0);
}

TEST(ChineseTables, RefuseDamagedTables) {
  const auto rejects = [](std::span<const unsigned char> data) {
    EXPECT_THROW(UnknownWordModel{data}, std::runtime_error);
    EXPECT_THROW(SimplifiedForms{data}, std::runtime_error);
  };
  rejects({});
  for (const auto& built_in :
       {UnknownWordModel::built_in_data(), SimplifiedForms::built_in_data()}) {
    rejects(built_in.first(built_in.size() - 2));
    std::vector<unsigned char> renamed(built_in.begin(), built_in.end());
    renamed[0] = 'X';
    rejects(renamed);
  }
  EXPECT_EQ(SimplifiedForms::built_in().of(U'東'), U'东');
  EXPECT_EQ(SimplifiedForms::built_in().of(U'东'), U'东');
  EXPECT_EQ(SimplifiedForms::built_in().of(U'a'), U'a');
}

}  // namespace
}  // namespace talvenor::words
