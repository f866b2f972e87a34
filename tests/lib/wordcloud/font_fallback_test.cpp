/*
 * Tests how WordCloud deals with fonts. An unreadable font file is passed over, and its name
 * appears in font_problems. A Latin font still draws Chinese text without dropping words. Words
 * that no available font can draw go to dropped() rather than words(); a text made only of such
 * words throws UndrawableWordsError and leaves the earlier result in place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fonts/catalog/font_catalog.hpp"
#include "support/files.hpp"
#include "support/latin_font.hpp"
#include "wordcloud/undrawable_words_error.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor::wordcloud {
namespace {

namespace fs = std::filesystem;
using testing::latin_font;
using testing::read_bytes;

TEST(WordCloud, PassesOverABrokenFontFileAndSaysWhy) {
  // TALVENOR_TEST_DATA is the test data folder given at build time.
  const fs::path broken = fs::path(TALVENOR_TEST_DATA) / "wordcloud" / "not_a_font.ttf";
  const WordCloud cloud(broken.string(), 600, 700);
  // Another font is used in place of the broken one.
  EXPECT_NE(cloud.font_path(), broken);
  ASSERT_FALSE(cloud.font_problems().empty());
  EXPECT_NE(cloud.font_problems().front().find("not_a_font.ttf"), std::string::npos);
}

TEST(WordCloud, ALatinFontStillDrawsChineseText) {
  WordCloud cloud(latin_font().string(), 600, 700);
  // The requested font is kept when it loads, even though it lacks Chinese characters.
  EXPECT_EQ(cloud.font_path(), latin_font());
  cloud.generate(read_bytes(fs::path(TALVENOR_TEST_DATA) / "corpus" / "chinese.txt"));
  EXPECT_GT(cloud.words().size(), 100u);
  EXPECT_TRUE(cloud.dropped().empty());
}

TEST(WordCloud, DropsWordsNoFontCanDrawAndFailsWhenThatIsAllOfThem) {
  WordCloud cloud(latin_font().string(), 600, 700);
  // The undrawable word appears twice, as often as "lantern"; dropped() lists it once.
  cloud.generate("\U00010570\U00010597 \U00010570\U00010597 lantern lantern harbour");
  ASSERT_EQ(cloud.dropped().size(), 1u);
  EXPECT_EQ(cloud.dropped().front(), "\U00010570\U00010597");
  ASSERT_EQ(cloud.words().size(), 2u);
  EXPECT_EQ(cloud.words().front().text, "lantern");

  const auto words_before = cloud.words().size();
  // No drawable word is left here, so generation fails.
  EXPECT_THROW(cloud.generate("\U00010570\U00010597 \U00010570\U00010597 \U00010571\U00010598, 42"),
               UndrawableWordsError);
  // The failed call leaves the words of the previous generate in place.
  EXPECT_EQ(cloud.words().size(), words_before);
}

TEST(WordCloud, WordsNoFontDrawsGiveTheirPlacesToTheNext) {
  std::string text;
  // 16 by 32 characters give 512 two-character words.
  for (char32_t first = 0x10570; first < 0x10580; ++first) {  // Vithkuqi: in no font here
    for (char32_t second = 0x10570; second < 0x10590; ++second) {
      for (const char32_t c : {first, second}) {
        // A four-byte UTF-8 sequence. The plain F0 lead is enough because these code points are
        // below 0x40000; 0x10570 becomes F0 90 95 B0.
        text += static_cast<char>(0xF0);
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
      }
      text += ' ';
    }
  }
  // Doubling gives each undrawable word two occurrences, as many as "lantern".
  text += text + "lantern lantern harbour";  // 512 undrawable words twice, then these
  WordCloud cloud(latin_font().string(), 600, 700);
  cloud.generate(text);
  // None of the 512 undrawable words takes a place, so only the two drawable ones remain.
  ASSERT_EQ(cloud.words().size(), 2u);
  EXPECT_EQ(cloud.words()[0].text, "lantern");
  EXPECT_EQ(cloud.words()[1].text, "harbour");
  ASSERT_FALSE(cloud.dropped().empty());
  EXPECT_EQ(cloud.dropped().front(), "\U00010570\U00010570");
}

}  // namespace
}  // namespace talvenor::wordcloud
