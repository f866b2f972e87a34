// Fonts outlive their cloud whatever ended it, and a stop never waits for fonts still opening.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fonts/catalog/font_catalog.hpp"
#include "fonts/font_error.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"
#include "support/font_lookups.hpp"
#include "support/latin_font.hpp"
#include "support/stop_request.hpp"
#include "support/temporary_folder.hpp"
#include "wordcloud/word_cloud.hpp"
#include "words/no_words_error.hpp"

namespace talvenor::wordcloud {
namespace {

namespace fs = std::filesystem;
using testing::FontLookups;
using testing::latin_font;
using testing::stop_at_call;
using testing::StopRequest;

// Replaces `to` with a copy of `from`. The Windows build's copy_file refuses to overwrite a file
// on the same drive (it takes any two such files for one), so the old file goes first.
void copy_over(const fs::path& from, const fs::path& to) {
  fs::remove(to);
  fs::copy_file(from, to);
}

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

// Fonts kept between clouds are checked, not looked up again: a font file that appears, is
// replaced, breaks or goes is what the next cloud finds, and it is never held open between
// clouds, so it can be renamed meanwhile.
TEST(KeptFonts, EachCloudFindsTheNamedFontAsItIsNow) {
  const testing::TemporaryFolder folder;
  const fs::path named = folder / "FZSTK.TTF";
  const std::string font = platform::path_to_utf8(named);
  const fs::path broken = fs::path(TALVENOR_TEST_DATA) / "wordcloud" / "not_a_font.ttf";
  const auto draw = [&font] {
    WordCloud cloud(font, 600, 700, {}, FontOpening::beside);
    cloud.generate("harbour harbour lantern");
    return std::pair(cloud.font_path(), cloud.font_problems().size());
  };
  const fs::path stand_in = draw().first;
  ASSERT_NE(stand_in, named);
  const struct {
    const char* change;
    std::function<void()> make;
    fs::path used;
    std::size_t problems;
    int lookups;
  } cases[] = {
      {"nothing changed", [] {}, stand_in, 0, 0},
      {"dropped in", [&] { fs::copy_file(latin_font(), named); }, named, 0, 1},
      {"renamed and back",
       [&] {
         fs::rename(named, folder / "aside.ttf");
         fs::rename(folder / "aside.ttf", named);
       },
       named, 0, 0},
      {"broken", [&] { copy_over(broken, named); }, stand_in, 1, 1},
      {"deleted", [&] { fs::remove(named); }, stand_in, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    const FontLookups lookups;
    const auto [used, problems] = draw();
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(problems, c.problems);
    EXPECT_EQ(lookups.count(), c.lookups);
  }
}

// A font file rewritten while a picture is made with it ends that picture with a font failure
// naming it; the next cloud looks again.
TEST(KeptFonts, AFontFileChangedWhileInUseFailsThePicture) {
  const testing::TemporaryFolder folder;
  const fs::path named = folder / "FZSTK.TTF";
  const std::string font = platform::path_to_utf8(named);
  const auto latin = latin_font();
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"cut short", [&] { fs::resize_file(named, fs::file_size(named) / 2); }},
      {"overwritten",
       [&] {
         const std::string other(static_cast<std::size_t>(fs::file_size(named)) + 7, 'x');
         testing::write_bytes(named, other);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    copy_over(latin, named);
    WordCloud cloud(font, 600, 700);
    ASSERT_EQ(cloud.font_path(), named);
    cloud.generate("harbour harbour lantern");
    c.make();
    try {
      cloud.generate(long_english());
      ADD_FAILURE() << "the picture was made";
    } catch (const fonts::FontError& error) {
      EXPECT_NE(std::string(error.what()).find("FZSTK.TTF"), std::string::npos) << error.what();
    }
  }
  WordCloud later(font, 600, 700);
  EXPECT_NE(later.font_path(), named);
}

}  // namespace
}  // namespace talvenor::wordcloud
