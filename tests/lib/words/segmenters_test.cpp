#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "words/segmenters/chinese_dictionary.hpp"
#include "words/segmenters/icu_segmenter.hpp"
#include "words/segmenters/japanese_segmenter.hpp"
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

TEST(JapaneseWords, MorphologyGivesContentWordsInTheirBaseForm) {
  if (!mecab_serves()) GTEST_SKIP() << "MeCab or its dictionary is not installed";
  const std::vector<std::pair<std::string, Words>> table = {
      {"本を読みました。", {"本", "読む"}},
      {"ありません。", {"ある"}},
      {"ここに書いてください。", {"書く"}},  // a pronoun; ください leans on the verb
      {"新しいビルドは速かった", {"新しい", "ビルド", "速い"}},
      {"ディストリビューションのパッケージ", {"ディストリビューション", "パッケージ"}},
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

TEST(ChineseDictionary, RefusesADamagedDictionary) {
  std::vector<unsigned char> bytes = {'T', 'V', 'Z', 'H', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                      1,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto rejects = [](const std::vector<unsigned char>& data) {
    EXPECT_THROW(ChineseDictionary{std::span<const unsigned char>(data)}, std::runtime_error);
  };
  rejects({});
  rejects(bytes);  // the arrays are missing
  bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0});
  rejects(bytes);  // the root's children point past the end
  bytes[bytes.size() - 8] = 1;
  bytes[bytes.size() - 4] = 1;
  EXPECT_NO_THROW(ChineseDictionary{std::span<const unsigned char>(bytes)});
  bytes[0] = 'X';
  rejects(bytes);
}

}  // namespace
}  // namespace talvenor::words
