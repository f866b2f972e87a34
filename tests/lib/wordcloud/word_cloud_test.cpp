/*
 * Runs WordCloud from text to picture and file: the size of the picture, the word list and the
 * dropped words, identical output from identical input, errors on texts without words and on file
 * names, an interruption callback that must leave the previous result in place, and fonts shared
 * across clouds and threads.
 */
#include "wordcloud/word_cloud.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "jpeg/jpeg_error.hpp"
#include "jpeg/jpeg_file.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"
#include "support/temporary_folder.hpp"
#include "wordcloud/palette.hpp"

namespace talvenor::wordcloud {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TemporaryFolder;

// TALVENOR_TEST_DATA is a macro the build must define as the directory holding the test data.
std::string english() {
  return read_bytes(fs::path(TALVENOR_TEST_DATA) / "corpus" / "english.txt");
}

// rgb holds three bytes per pixel, and a pixel counts as inked when any of its channels differs
// from the background. For 600 by 700 pixels, a share above 0.2 means more than 84,000 inked
// pixels.
double ink_share(const base::Image& image) {
  long inked = 0;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
    if (image.rgb[i] != background_colour.r || image.rgb[i + 1] != background_colour.g ||
        image.rgb[i + 2] != background_colour.b) {
      ++inked;
    }
  }
  return static_cast<double>(inked) / (image.width * image.height);
}

TEST(WordCloud, DrawsADenseCloudOfTheText) {
  WordCloud cloud("FZSTK.TTF", 600, 700);
  cloud.generate(english());
  EXPECT_EQ(cloud.picture().width, 600);
  EXPECT_EQ(cloud.picture().height, 700);
  // A long text gives exactly 200 words with none dropped, so 200 is the number of words a cloud
  // takes.
  EXPECT_EQ(cloud.words().size(), 200u);
  EXPECT_TRUE(cloud.dropped().empty());
  EXPECT_GT(ink_share(cloud.picture()), 0.2);
}

TEST(WordCloud, DrawsATwoWordTextAsItReads) {
  WordCloud cloud("FZSTK.TTF", 600, 700);
  cloud.generate("Hello World");
  ASSERT_EQ(cloud.words().size(), 2u);
  const PlacedWord& hello = cloud.words()[0];
  const PlacedWord& world = cloud.words()[1];
  EXPECT_EQ(hello.text, "Hello");
  EXPECT_EQ(world.text, "World");
  EXPECT_FALSE(hello.vertical);
  EXPECT_FALSE(world.vertical);
  // World must read after Hello: it lies either more than half a size lower or more than a full
  // size further right.
  EXPECT_TRUE(world.y > hello.y + hello.size / 2 || world.x > hello.x + hello.size);
}

// Also whether the fonts were opened at once or beside the caller's work.
TEST(WordCloud, GivesTheSameBytesForTheSameText) {
  const TemporaryFolder dir;
  WordCloud first("FZSTK.TTF", 600, 700);
  WordCloud second("FZSTK.TTF", 600, 700, {}, FontOpening::beside);
  EXPECT_EQ(first.font_path(), second.font_path());
  first.generate(english());
  // The second cloud draws a different text first, so equal bytes show that an earlier generate
  // leaves nothing behind that changes the next picture.
  second.generate("unrelated words first");
  second.generate(english());
  first.to_file(dir / "first.jpg");
  second.to_file(dir / "second.jpg");
  EXPECT_EQ(first.picture().rgb, second.picture().rgb);
  EXPECT_EQ(read_bytes(dir / "first.jpg"), read_bytes(dir / "second.jpg"));
}

TEST(WordCloud, ATextWithoutWordsFails) {
  WordCloud cloud("FZSTK.TTF", 600, 700);
  for (const char* text : {"", "   \n", "12 345 !!"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(cloud.generate(text), words::NoWordsError);
    // A new cloud is made in each round so that the error can come while its fonts are still being
    // opened, and font_path must still be known afterwards.
    WordCloud opening("FZSTK.TTF", 600, 700, {}, FontOpening::beside);
    EXPECT_THROW(opening.generate(text), words::NoWordsError);  // fonts perhaps still opening
    EXPECT_FALSE(opening.font_path().empty());
  }
}

TEST(WordCloud, CopesWithExtremeTexts) {
  WordCloud cloud("FZSTK.TTF", 600, 700);
  std::string repeated;
  for (int i = 0; i < 1'000'000; ++i) repeated += "lighthouse ";
  cloud.generate(repeated);
  ASSERT_EQ(cloud.words().size(), 1u);
  EXPECT_EQ(cloud.words().front().count, 1'000'000);
  EXPECT_GT(cloud.words().front().size, 60);

  std::string distinct;
  for (int i = 0; i < 1'000'000; ++i) {
    // n runs from 26^4 to below 26^5, so every word is exactly five letters, written lowest digit
    // first, and each i gives a different word: i = 0 gives n = 456976, which is written "aaaab".
    for (int n = i + 26 * 26 * 26 * 26; n > 0; n /= 26) distinct += static_cast<char>('a' + n % 26);
    distinct += ' ';
  }
  cloud.generate(distinct);
  EXPECT_EQ(cloud.words().size(), 200u);
  EXPECT_TRUE(cloud.dropped().empty());

  // A run of letters far longer than any word is no word: alone it leaves nothing to draw,
  // beside words it is passed over.
  const std::string endless(10'000'000, 'w');
  EXPECT_THROW(cloud.generate(endless), words::NoWordsError);
  // The overlong run is skipped, and because it is no word it is not reported as dropped either.
  cloud.generate(endless + " lighthouse lighthouse");
  ASSERT_EQ(cloud.words().size(), 1u);
  EXPECT_EQ(cloud.words().front().text, "lighthouse");
  EXPECT_TRUE(cloud.dropped().empty());
}

TEST(WordCloud, DrawsEveryScriptOfAMixedText) {
  WordCloud cloud("FZSTK.TTF", 600, 700);
  cloud.generate(
      "cafe\u0301 cafe\u0301 \u05e9\u05dc\u05d5\u05dd \u05e9\u05dc\u05d5\u05dd "
      "\u0645\u0631\u062d\u0628\u0627 \u0645\u0631\u062d\u0628\u0627 "
      "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 "
      "\u0433\u043e\u0440\u043e\u0434 \U0001F600\U0001F600 \u6c34\u58a8 \u6c34\u58a8 "
      "\u3072\u3089\u304c\u306a \u0e20\u0e32\u0e29\u0e32 \u0939\u093f\u0928\u094d\u0926\u0940 "
      "\u10e5\u10d0\u10e0\u10d7\u10e3\u10da\u10d8");
  // Repeated words count once, so the test asks only for a lower bound on the words and that none
  // were dropped.
  EXPECT_GE(cloud.words().size(), 9u);
  EXPECT_TRUE(cloud.dropped().empty());
}

TEST(WordCloud, WritesJpegByTheNameEndingOnly) {
  const TemporaryFolder dir;
  WordCloud cloud("FZSTK.TTF", 600, 700);
  cloud.generate(english());
  // The ending is matched without regard to case, and a non-ASCII file name is accepted as well.
  for (const char* name : {"cloud.jpg", "CLOUD.JPEG", "词云.Jpg"}) {
    SCOPED_TRACE(name);
    cloud.to_file(dir / name);
    const auto image = jpeg::read_file(dir / name);
    EXPECT_EQ(image.width, 600);
    EXPECT_EQ(image.height, 700);
  }
  for (const char* name : {"cloud.png", "cloud", "cloud.jpg.txt"}) {
    SCOPED_TRACE(name);
    // A refused name throws before anything is written, so no file is left behind.
    EXPECT_THROW(cloud.to_file(dir / name), jpeg::JpegError);
    EXPECT_FALSE(fs::exists(dir / name));
  }
  EXPECT_THROW(cloud.to_file(dir / "missing" / "cloud.jpg"), jpeg::JpegError);
}

TEST(WordCloud, AnInterruptionLeavesTheLastPictureAndNoFile) {
  const TemporaryFolder dir;
  struct Stop {};
  long calls = 0;
  bool armed = false;
  long stop_at = 0;
  WordCloud cloud("FZSTK.TTF", 600, 700, [&] {
    ++calls;
    // The callback throws only when armed, and only on the stop_at-th call of the run.
    if (armed && calls == stop_at) throw Stop{};
  });
  cloud.generate("harbour harbour lantern");
  const auto words_before = cloud.words().size();
  const auto picture_before = cloud.picture().rgb;

  calls = 0;
  cloud.generate(english());
  // This full run counts the callback calls, so the stops below are placed at the first call, a
  // tenth, half way and the second to last.
  const long total = calls;
  // Drawing the short text again restores the state captured above, so every interrupted run is
  // compared with the same picture.
  cloud.generate("harbour harbour lantern");
  for (const long at : {1L, total / 10, total / 2, total - 1}) {
    SCOPED_TRACE(at);
    calls = 0;
    armed = true;
    stop_at = at;
    EXPECT_THROW(cloud.generate(english()), Stop);
    armed = false;
    EXPECT_EQ(cloud.words().size(), words_before);
    EXPECT_EQ(cloud.picture().rgb, picture_before);
  }

  calls = 0;
  armed = true;
  stop_at = 1;
  EXPECT_THROW(cloud.to_file(dir / "cloud.jpg"), Stop);
  // Interrupting to_file at its first callback must leave the directory empty.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Fonts outlive their cloud for the next one; clouds at work together each have their own.
TEST(WordCloud, CloudsTakingOverKeptFontsDrawTheSamePicture) {
  std::vector<std::uint8_t> alone;
  {
    // This cloud is destroyed before the threads start, so the fonts it opened outlive it, as the
    // test expects them to.
    WordCloud cloud("FZSTK.TTF", 600, 700);
    cloud.generate(english());
    alone = cloud.picture().rgb;
  }
  std::vector<std::vector<std::uint8_t>> together(3);
  {
    // Each jthread joins when it is destroyed at the closing brace, so every picture is filled
    // before the comparisons below.
    std::vector<std::jthread> threads;
    for (auto& picture : together) {
      threads.emplace_back([&picture] {
        WordCloud cloud("FZSTK.TTF", 600, 700);
        cloud.generate(english());
        picture = cloud.picture().rgb;
      });
    }
  }
  for (const auto& picture : together) EXPECT_EQ(picture, alone);
  WordCloud later("FZSTK.TTF", 600, 700);
  later.generate(english());
  EXPECT_EQ(later.picture().rgb, alone);
}

}  // namespace
}  // namespace talvenor::wordcloud
