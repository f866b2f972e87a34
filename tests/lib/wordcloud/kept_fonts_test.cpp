// Fonts outlive their cloud whatever ended it, and a stop never waits for fonts still opening.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/font_error.hpp"
#include "support/files.hpp"
#include "support/font_lookups.hpp"
#include "support/stop_request.hpp"
#include "wordcloud/word_cloud.hpp"
#include "words/no_words_error.hpp"

namespace talvenor::wordcloud {
namespace {

namespace fs = std::filesystem;
using testing::FontLookups;
using testing::stop_at_call;
using testing::StopRequest;

// Long enough that counting meets its interruption point before it asks for a font.
std::string long_english() {
  const std::string text =
      testing::read_bytes(fs::path(TALVENOR_TEST_DATA) / "corpus" / "english.txt");
  return text + text + text;
}

// Each test names a font of its own (none of them exists, so the stand-ins serve), so that no
// fonts kept by another test are taken over.
TEST(KeptFonts, AStopLeavesFontsStillOpeningToAFollowingCloud) {
  constexpr const char* font = "held_back.ttf";
  FontLookups lookups(FontLookups::Mode::held);
  {
    WordCloud cloud(font, 600, 700, stop_at_call(0), FontOpening::beside);
    EXPECT_THROW(cloud.generate(long_english()), StopRequest);
  }  // ends while its lookup is still held back
  lookups.release();
  WordCloud later(font, 600, 700, {}, FontOpening::beside);
  later.generate("harbour harbour lantern");
  EXPECT_FALSE(later.words().empty());
  EXPECT_EQ(lookups.count(), 1);  // the stopped cloud's fonts, kept once they were ready
}

TEST(KeptFonts, AStopComesBeforeAFontFailureWhichComesBeforeTheText) {
  constexpr const char* font = "no_font_at_all.ttf";
  const FontLookups lookups(FontLookups::Mode::failing);
  WordCloud stopped(font, 600, 700, stop_at_call(0), FontOpening::beside);
  EXPECT_THROW(stopped.generate(long_english()), StopRequest);
  for (const std::string text : {"harbour harbour lantern", "12 34 ..."}) {
    WordCloud cloud(font, 600, 700, {}, FontOpening::beside);
    EXPECT_THROW(cloud.generate(text), fonts::FontError);
  }
}

TEST(KeptFonts, CloudsThatFailOrAreStoppedKeepTheirFontsForTheNext) {
  constexpr const char* font = "kept_through_failures.ttf";
  std::vector<std::uint8_t> first;
  {
    WordCloud cloud(font, 600, 700);
    cloud.generate(long_english());
    first = cloud.picture().rgb;
  }
  const FontLookups lookups;
  {
    WordCloud empty(font, 600, 700, {}, FontOpening::beside);
    EXPECT_THROW(empty.generate("12 34 ..."), words::NoWordsError);
  }
  for (const int stop_at : {0, 400}) {  // while the words are counted, then laid out
    SCOPED_TRACE(stop_at);
    WordCloud stopped(font, 600, 700, stop_at_call(stop_at), FontOpening::beside);
    EXPECT_THROW(stopped.generate(long_english()), StopRequest);
  }
  WordCloud last(font, 600, 700);
  last.generate(long_english());
  EXPECT_EQ(last.picture().rgb, first);
  EXPECT_EQ(lookups.count(), 0);
}

}  // namespace
}  // namespace talvenor::wordcloud
