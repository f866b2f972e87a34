/*
 * Tests for lay_out, which turns counted words into a Layout of placed and dropped words on the
 * canvas. The fixture opens a FreeType library, builds a font chain from the first usable font for
 * "FZSTK.TTF" and a word rasteriser over that chain, and each test passes words, that rasteriser
 * and the settings to lay_out. Checker functions and the ReadingRules class then measure the
 * result: ink inside the canvas with no pixel inked twice, centring, gaps, colour contrast,
 * orientation, word order, and identical layouts from run to run. Tests that change the settings
 * do so before their own lay_out call.
 */
#include "wordcloud/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "fonts/font_chain.hpp"
#include "fonts/font_locator.hpp"
#include "support/files.hpp"
#include "wordcloud/palette.hpp"
#include "words/words.hpp"

namespace talvenor::wordcloud {
namespace {

using namespace std::string_literals;

// Reads the whole named file from the test data's corpus folder as raw bytes.
std::string corpus(const char* name) {
  return testing::read_bytes(std::filesystem::path(TALVENOR_TEST_DATA) / "corpus" / name);
}

// Members are initialised in declaration order, and each initialiser uses the members above it, so
// reordering them would hand the chain or the rasteriser an object not yet constructed.
class LayoutTest : public ::testing::Test {
 protected:
  fonts::FreeTypeLibrary library;
  std::vector<std::string> problems;
  // problems is declared above chain because open_first_usable writes into it while chain is being
  // initialised.
  fonts::FontChain chain{library, fonts::open_first_usable(library, "FZSTK.TTF", problems)};
  fonts::WordRasteriser rasteriser{chain};
  LayoutSettings settings;
};

// Which word inks each canvas pixel; fails on a pixel inked twice or ink off the canvas.
void expect_inks_apart_and_inside(const Layout& layout, const LayoutSettings& settings) {
  // Holds the index of the word that inks each canvas pixel, or -1 for none; the size_t cast makes
  // width times height a size_t product, e.g. 600 by 700 gives 420000 entries.
  std::vector<int> owner(static_cast<std::size_t>(settings.width) * settings.height, -1);
  for (std::size_t i = 0; i < layout.placed.size(); ++i) {
    const auto& word = layout.placed[i];
    // These bounds are asserted before any indexing, so a word reaching off the canvas fails here
    // instead of writing outside owner.
    ASSERT_GE(word.x, 0);
    ASSERT_GE(word.y, 0);
    ASSERT_LE(word.x + word.bitmap.width, settings.width);
    ASSERT_LE(word.y + word.bitmap.height, settings.height);
    for (int row = 0; row < word.bitmap.height; ++row) {
      for (int col = 0; col < word.bitmap.width; ++col) {
        // Coverage is stored row by row, and only pixels with nonzero coverage claim an owner, so
        // the blank margins of two bitmaps may overlap freely.
        if (word.bitmap.coverage[static_cast<std::size_t>(row) * word.bitmap.width + col] == 0) {
          continue;
        }
        int& pixel = owner[static_cast<std::size_t>(word.y + row) * settings.width + word.x + col];
        ASSERT_EQ(pixel, -1) << "words " << pixel << " and " << i << " share a pixel";
        pixel = static_cast<int>(i);
      }
    }
  }
}

// Two horizontal words side by side on the canvas, the one wholly right of the other, keep a gap
// between their inks, on every row they share, of at least `share` of their sizes together, so that
// they never read as one.
void expect_reading_gaps(const Layout& layout, double share) {
  // Takes canvas coordinates and converts them to the bitmap's own; callers must pass a point
  // inside w's box.
  const auto ink_at = [](const LaidOutWord& w, int x, int y) {
    return w.bitmap.coverage[static_cast<std::size_t>(y - w.y) * w.bitmap.width + x - w.x] != 0;
  };
  for (const auto& left : layout.placed) {
    for (const auto& right : layout.placed) {
      // Keeps only horizontal pairs where right starts at or past left's right edge, which also
      // rules out pairing a word with itself.
      if (left.vertical || right.vertical || right.x < left.x + left.bitmap.width) continue;
      // The rows both boxes cover; when there are none the loop never runs, gap stays at its
      // sentinel and the pair passes.
      const int top = std::max(left.y, right.y);
      const int bottom = std::min(left.y + left.bitmap.height, right.y + right.bitmap.height);
      int gap = 1 << 30;
      for (int y = top; y < bottom; ++y) {
        int last = -1, first = -1;
        // Scans leftward from left's right edge for its last inked pixel in this row, stopping at
        // the first one found.
        for (int x = left.x + left.bitmap.width - 1; x >= left.x && last < 0; --x) {
          if (ink_at(left, x, y)) last = x;
        }
        for (int x = right.x; x < right.x + right.bitmap.width && first < 0; ++x) {
          if (ink_at(right, x, y)) first = x;
        }
        // Counts the empty columns between the two inks, e.g. last 100 and first 105 give 4; rows
        // where either word has no ink are ignored.
        if (last >= 0 && first >= 0) gap = std::min(gap, first - last - 1);
      }
      // With share 1/8 and sizes 40 and 24, the narrowest gap must be at least 8 pixels.
      EXPECT_GE(gap, share * (left.size + right.size))
          << "words " << left.word << " and " << right.word;
    }
  }
}

struct Box {
  int left, top, right, bottom;
};

Box ink_box(const std::vector<LaidOutWord>& words) {
  // Starts inside out so the first word sets every side; an empty list returns the box still
  // inside out.
  Box box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const auto& word : words) {
    box.left = std::min(box.left, word.x);
    box.top = std::min(box.top, word.y);
    box.right = std::max(box.right, word.x + word.bitmap.width);
    box.bottom = std::max(box.bottom, word.y + word.bitmap.height);
  }
  return box;
}

void expect_centred(const Layout& layout, const LayoutSettings& settings) {
  const Box box = ink_box(layout.placed);
  // left plus right equals the width when both margins match, e.g. a box from 100 to 499 on a
  // 600-pixel canvas sums to 599, within the tolerance of 1.
  EXPECT_NEAR(box.left + box.right, settings.width, 1);
  EXPECT_NEAR(box.top + box.bottom, settings.height, 1);
}

TEST_F(LayoutTest, PlacesEveryWordOfRealTextsApartInsideTheCanvas) {
  // Chinese words, whose characters sit nearly as far apart as letters of Latin words from
  // the next word, keep wider gaps.
  for (const auto& [name, gap] : {std::pair{"english.txt", 1.0 / 8}, std::pair{"chinese.txt", 0.19},
                                  std::pair{"russian.txt", 1.0 / 8}}) {
    SCOPED_TRACE(name);
    const auto words = words::count_words(corpus(name));
    const Layout layout = lay_out(words, rasteriser, settings, {});
    // Real texts must place every word and drop none.
    EXPECT_EQ(layout.placed.size(), words.size());
    EXPECT_TRUE(layout.dropped.empty());
    expect_inks_apart_and_inside(layout, settings);
    expect_centred(layout, settings);
    expect_reading_gaps(layout, gap);

    // Sizes never grow as counts fall.
    for (std::size_t i = 1; i < layout.placed.size(); ++i) {
      const auto& before = layout.placed[i - 1];
      const auto& after = layout.placed[i];
      // Placed words keep the input's word order, each index greater than the one before.
      EXPECT_LT(before.word, after.word);
      // Sizes are compared only where the count strictly falls; words of equal count may differ in
      // size either way.
      if (words[before.word].count > words[after.word].count) {
        EXPECT_GE(before.size, after.size);
      }
    }
    // About one word in ten stands upright, and the most frequent word is the largest and
    // central.
    const auto upright = std::count_if(layout.placed.begin(), layout.placed.end(),
                                       [](const LaidOutWord& w) { return w.vertical; });
    // For 500 words, more than 20 and fewer than 125 must be vertical.
    EXPECT_GT(upright, static_cast<long>(words.size() / 25));
    EXPECT_LT(upright, static_cast<long>(words.size() / 4));
    const auto& top = layout.placed.front();
    for (const auto& word : layout.placed) EXPECT_GE(top.size, word.size);
    // The first placed word's centre must lie within a sixth of the canvas of its centre, e.g.
    // within 100 pixels of 300 on a 600-pixel width.
    EXPECT_NEAR(top.x + top.bitmap.width / 2, settings.width / 2, settings.width / 6);
    EXPECT_NEAR(top.y + top.bitmap.height / 2, settings.height / 2, settings.height / 6);
  }
}

// Builds words of count 1 in the order given.
std::vector<words::WordCount> equally_frequent(std::initializer_list<const char*> texts) {
  std::vector<words::WordCount> words;
  for (const char* text : texts) words.push_back({text, 1});
  return words;
}

// The reading rules measured on the laid-out ink boxes, pair by pair.
class ReadingRules {
 public:
  // Keeps references only, so the layout and the words must outlive this object.
  ReadingRules(const Layout& layout, const std::vector<words::WordCount>& words)
      : layout_(layout), words_(words) {}

  void expect_kept() const {
    const auto& placed = layout_.placed;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      // Words below size 24 need a contrast ratio of at least 4.5 against the background, larger
      // ones 3.0.
      EXPECT_GE(contrast_ratio(placed[i].colour, background_colour),
                placed[i].size < 24 ? 4.5 : 3.0)
          << text(placed[i]);
      // j below i visits each unordered pair exactly once.
      for (std::size_t j = 0; j < i; ++j) expect_pair_kept(placed[i], placed[j]);
    }
  }

 private:
  struct Span {
    double from, to;
  };
  // Length of the overlap, negative when the spans are apart: 0 to 10 and 14 to 20 give -4, which
  // callers negate into a gap of 4.
  static double shared(Span a, Span b) { return std::min(a.to, b.to) - std::max(a.from, b.from); }
  static bool more_than_half(Span a, Span b) {
    // True when the overlap exceeds half of the shorter span.
    return shared(a, b) > 0.5 * std::min(a.to - a.from, b.to - b.from);
  }
  static Span across_x(const LaidOutWord& w) { return {double(w.x), double(w.x + w.bitmap.width)}; }
  static Span down_y(const LaidOutWord& w) { return {double(w.y), double(w.y + w.bitmap.height)}; }

  const std::string& text(const LaidOutWord& w) const { return words_[w.word].text; }
  bool cjk(const LaidOutWord& w) const {
    const std::string& t = text(w);
    // Han characters and kana are three bytes long in UTF-8, from E3 81 (hiragana) to E9.
    for (std::size_t k = 0; k + 2 < t.size(); ++k) {
      const auto lead = static_cast<unsigned char>(t[k]);
      if ((lead == 0xE3 && static_cast<unsigned char>(t[k + 1]) >= 0x81) ||
          (lead >= 0xE4 && lead <= 0xE9)) {
        return true;
      }
    }
    return false;
  }
  // An upright column's cells, one per character, split its box evenly.
  std::vector<Span> cells(const LaidOutWord& w) const {
    // A word that is not upright counts as one cell covering its full height.
    if (w.orientation != Orientation::upright) return {down_y(w)};
    const std::string& t = text(w);
    // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so a nine-byte word of
    // three Han characters gives three cells.
    const auto count = static_cast<int>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    std::vector<Span> found;
    for (int k = 0; k < count; ++k) {
      // A box 90 high at y with three characters yields cells y to y+30, y+30 to y+60 and y+60 to
      // y+90.
      found.push_back({w.y + w.bitmap.height * double(k) / count,
                       w.y + w.bitmap.height * double(k + 1) / count});
    }
    return found;
  }
  // A column is level with another word when any of its cells overlaps more than half of any of
  // the other's cells down the canvas.
  bool level(const LaidOutWord& column, const LaidOutWord& other) const {
    for (const Span a : cells(column)) {
      for (const Span b : cells(other)) {
        if (more_than_half(a, b)) return true;
      }
    }
    return false;
  }

  void expect_pair_kept(const LaidOutWord& a, const LaidOutWord& b) const {
    // gap_x and gap_y are positive when the boxes stand apart on that axis and negative when they
    // overlap.
    const double gap_x = -shared(across_x(a), across_x(b));
    const double gap_y = -shared(down_y(a), down_y(b));
    const double smaller = std::min(a.size, b.size);
    const std::string pair = text(a) + " | " + text(b);
    // Applies only to words of one orientation whose sizes are within 1.6 times of each other: 40
    // and 30 qualify, since 40 is at most 48, but 40 and 24 do not, since 40 exceeds 38.4.
    if (a.orientation == b.orientation && std::max(a.size, b.size) <= 1.6 * smaller) {
      // With 30 as the smaller size, two CJK words need 15 pixels and any other pair 7.5.
      const double room = (cjk(a) && cjk(b) ? 0.5 : 0.25) * smaller;
      if (a.orientation == Orientation::horizontal && more_than_half(down_y(a), down_y(b))) {
        EXPECT_GE(gap_x, room) << "line neighbours " << pair;
      }
      if (a.orientation != Orientation::horizontal && more_than_half(across_x(a), across_x(b))) {
        EXPECT_GE(gap_y, room) << "line neighbours " << pair;
      }
    }
    // Each word of the pair takes its turn as the column.
    for (const auto& [column, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      if (column->orientation != Orientation::upright) continue;
      // Rotated neighbours are left out of the cell rule; the column-end rule below still applies
      // to them.
      if (other->orientation != Orientation::rotated && level(*column, *other)) {
        EXPECT_GE(gap_x, 0.5 * smaller) << "column cells " << pair;
      }
      if (more_than_half(across_x(*column), across_x(*other))) {
        EXPECT_GE(gap_y, 0.5 * smaller) << "column end " << pair;
      }
    }
    // The straight distance between the two boxes, zero when they overlap on both axes; gaps of 3
    // and 4 give 5.
    const double distance = std::hypot(std::max(0.0, gap_x), std::max(0.0, gap_y));
    // Words at most the smaller size apart must differ by at least 0.1 in Oklab colour.
    if (distance <= smaller) {
      EXPECT_GE(oklab_distance(to_oklab(a.colour), to_oklab(b.colour)), 0.1)
          << "neighbour colours " << pair;
    }
  }

  const Layout& layout_;
  const std::vector<words::WordCount>& words_;
};

// Each character in characters must be three bytes long, since glyphs and the substrings count in
// threes.
std::vector<words::WordCount> generated(const std::string& characters, int count, int seed) {
  const std::size_t glyphs = characters.size() / 3;
  std::vector<words::WordCount> words;
  for (int i = 0; i < count; ++i) {
    std::string text;
    // Lengths cycle from 1 to 4 characters; for i 0 and seed 1 the word has 2 characters, glyphs 1
    // and 6, and count 200.
    const int length = 1 + (i * 7 + seed) % 4;
    for (int k = 0; k < length; ++k) {
      text += characters.substr(3 * ((i * 13 + k * 5 + seed) % glyphs), 3);
    }
    // Counts fall by one per word, so earlier words are more frequent.
    words.push_back({text, 200 - i});
  }
  return words;
}

// Every word keeps the room that lets it read as itself, on real texts, on crowded clouds of
// Chinese and Japanese words with many columns and on a few words set in lines, and keeps
// colours that part it from its neighbours; every word is still placed.
TEST_F(LayoutTest, KeepsEveryWordReadingAsItself) {
  struct Case {
    std::string name;
    std::vector<words::WordCount> words;
    int vertical_one_in;
  };
  // Both strings hold only three-byte characters, as generated requires.
  const std::string han = "孟浩然寂寞相思将军平儿听说弟子蠢物道人众不过可而圣毛泽东";
  const std::string kana = "あいうえおかきくけこさしすせそアイウエオカキクケコ";
  std::vector<Case> cases;
  for (const char* name : {"english.txt", "chinese.txt", "russian.txt"}) {
    cases.push_back({name, words::count_words(corpus(name)), settings.vertical_one_in});
  }
  cases.push_back({"Han words, a third in columns", generated(han, 200, 1), 3});
  cases.push_back({"kana words, half in columns", generated(kana, 150, 2), 2});
  cases.push_back({"Han words of one count", generated(han, 120, 3), 4});
  cases.push_back({"a few Han words, set in lines", generated(han, 9, 5), 10});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts are flattened after generation; the loop takes cases by reference, so the change
    // stays in that case.
    if (c.name == "Han words of one count") {
      for (auto& w : c.words) w.count = 1;
    }
    // settings belongs to the fixture and carries over between cases, so each case sets its own
    // value.
    settings.vertical_one_in = c.vertical_one_in;
    const Layout layout = lay_out(c.words, rasteriser, settings, {});
    // Every word must come back either placed or dropped; only the real texts must have every word
    // placed.
    EXPECT_EQ(layout.placed.size() + layout.dropped.size(), c.words.size());
    if (c.name.ends_with(".txt")) {
      EXPECT_EQ(layout.placed.size(), c.words.size());
    }
    expect_inks_apart_and_inside(layout, settings);
    ReadingRules(layout, c.words).expect_kept();
  }
}

TEST_F(LayoutTest, SetsFewWordsHorizontallyInLinesInTheirOrderCentred) {
  std::vector<words::WordCount> twenty;
  // Builds "wordax" through "wordtx", twenty distinct words of count 1.
  for (int i = 0; i < 20; ++i) twenty.push_back({"word" + std::string(1, 'a' + i) + "x", 1});
  const std::vector<std::vector<words::WordCount>> cases = {
      {{"lighthouse", 1}},
      equally_frequent({"Hello", "World"}),
      equally_frequent({"quick", "brown", "fox", "jumps", "lazy", "dog", "riverbank", "dawn"}),
      {{"harbour", 9}, {"lantern", 4}, {"river", 1}, {"gy", 1}},
      equally_frequent({"雨", "下雨", "晚上", "ภาษา", "Жизнь"}),
      twenty};
  for (const auto& words : cases) {
    SCOPED_TRACE(words.front().text + " .. " + words.back().text);
    const Layout layout = lay_out(words, rasteriser, settings, {});
    ASSERT_EQ(layout.placed.size(), words.size());
    expect_inks_apart_and_inside(layout, settings);
    expect_centred(layout, settings);
    for (std::size_t i = 0; i < layout.placed.size(); ++i) {
      const auto& word = layout.placed[i];
      // Words are set in input order, none of them vertical.
      EXPECT_EQ(word.word, i);
      EXPECT_FALSE(word.vertical);
      if (i == 0) continue;
      // Each word follows the one before on its line, a space after it, or starts a line
      // below it.
      const auto& before = layout.placed[i - 1];
      // Two words share a line when their baselines fall on the same canvas row.
      const bool same_line = word.y + word.bitmap.baseline == before.y + before.bitmap.baseline;
      if (same_line) {
        // The space must be at least a fifth of the word's size, e.g. 10 pixels at size 50.
        EXPECT_GE(word.x, before.x + before.bitmap.width + word.size / 5);
      } else {
        EXPECT_GE(word.y, before.y + before.bitmap.height);
      }
    }
    // The words fill the canvas across or down, as large as the lines allow.
    const Box box = ink_box(layout.placed);
    // The ink must span more than three quarters of the canvas either across or down.
    EXPECT_TRUE(box.right - box.left > settings.width * 3 / 4 ||
                box.bottom - box.top > settings.height * 3 / 4);
  }
}

TEST_F(LayoutTest, PlacesTwoHundredEquallyFrequentWords) {
  std::vector<words::WordCount> words;
  for (int i = 0; i < 200; ++i) {
    std::string text;
    // Starting n at i + 676 gives at least three base-26 letters, least significant first, so i 0
    // gives "aab" and each i gets a different word.
    for (int n = i + 26 * 26; n > 0; n /= 26) text += static_cast<char>('a' + n % 26);
    words.push_back({text, 1});
  }
  const Layout layout = lay_out(words, rasteriser, settings, {});
  EXPECT_EQ(layout.placed.size(), 200u);
  expect_inks_apart_and_inside(layout, settings);
}

TEST_F(LayoutTest, DropsOnlyWordsThatFitNowhereAndSaysSo) {
  // The 2000-letter word is expected to fit at no size, and the last word to find no font in the
  // chain; drops are listed in word order.
  const std::vector<words::WordCount> words = {
      {"harbour", 9}, {std::string(2000, 'w'), 5}, {"lantern", 3}, {"\U00010570\U00010597", 2}};
  const Layout layout = lay_out(words, rasteriser, settings, {});
  ASSERT_EQ(layout.placed.size(), 2u);
  ASSERT_EQ(layout.dropped.size(), 2u);
  EXPECT_EQ(layout.dropped[0].word, 1u);
  EXPECT_EQ(layout.dropped[0].reason, DroppedWord::Reason::no_room);
  EXPECT_EQ(layout.dropped[1].word, 3u);
  EXPECT_EQ(layout.dropped[1].reason, DroppedWord::Reason::no_font);
}

// Every word but the first set vertically: Chinese, Japanese and Korean words, and those with
// one or two sideways characters, stand upright in a column; the others turn as a whole.
TEST_F(LayoutTest, SetsVerticalWordsOfUprightCharactersInAColumnAndTurnsTheOthers) {
  // Sets every word but the first vertically, as the comment above the test says.
  settings.vertical_one_in = 1;
  const std::vector<std::pair<const char*, Orientation>> cases = {
      {"晚上", Orientation::horizontal},
      {"杜甫", Orientation::upright},
      {"李白", Orientation::upright},
      {"软件包", Orientation::upright},
      {"マニュアルページ", Orientation::upright},
      {"ディレクトリ", Orientation::upright},
      {"한국어", Orientation::upright},
      {"T恤", Orientation::upright},
      {"lighthouse", Orientation::rotated},
      {"Vim設定", Orientation::rotated},
      {"COVID19病毒", Orientation::rotated},
      {"harbour", Orientation::rotated},
  };
  std::vector<words::WordCount> words;
  for (const auto& [text, orientation] : cases) words.push_back({text, 1});
  // Each filler is six bytes, two characters from position i mod 12; at position 11 substr runs
  // out and yields one character.
  for (int i = 0; i < 20; ++i)
    words.push_back({"天地人山水火木金土日月星"s.substr(3 * (i % 12), 6), 1});
  const Layout layout = lay_out(words, rasteriser, settings, {});
  ASSERT_EQ(layout.placed.size(), words.size());
  expect_inks_apart_and_inside(layout, settings);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& word = layout.placed[i];
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(word.orientation, cases[i].second);
    EXPECT_EQ(word.vertical, word.orientation != Orientation::horizontal);
    // A word of several characters runs down the canvas either way.
    if (word.vertical) {
      // Only vertical words must be taller than wide.
      EXPECT_GT(word.bitmap.height, word.bitmap.width);
    }
  }
}

// 64 characters upright are taller than a canvas 300 pixels high at the smallest size.
TEST_F(LayoutTest, TriesAnUprightWordTallerThanTheCanvasInALine) {
  // A wide, low canvas, so the 64-character upright column cannot fit down it and the word is
  // expected to be set horizontally.
  settings.width = 1400;
  settings.height = 300;
  settings.vertical_one_in = 1;
  std::string long_word;
  // 64 characters of 3 bytes each give a 192-byte word.
  for (int i = 0; i < 64; ++i) long_word += "春夏秋冬"s.substr(3 * (i % 4), 3);
  std::vector<words::WordCount> words = {{"harbour", 3}, {long_word, 3}};
  for (int i = 0; i < 25; ++i) words.push_back({"word" + std::string(1, 'a' + i), 1});
  const Layout layout = lay_out(words, rasteriser, settings, {});
  EXPECT_TRUE(layout.dropped.empty());
  ASSERT_EQ(layout.placed.size(), words.size());
  EXPECT_EQ(layout.placed[1].orientation, Orientation::horizontal);
  expect_inks_apart_and_inside(layout, settings);
}

// Everything a picture is made of, word by word.
void expect_same_layouts(const Layout& a, const Layout& b) {
  ASSERT_EQ(a.placed.size(), b.placed.size());
  for (std::size_t i = 0; i < a.placed.size(); ++i) {
    const auto &x = a.placed[i], &y = b.placed[i];
    // std::tie compares the fields as tuples; the coverage vectors are compared element by
    // element.
    EXPECT_EQ(std::tie(x.word, x.size, x.x, x.y, x.vertical, x.orientation, x.bitmap.coverage),
              std::tie(y.word, y.size, y.x, y.y, y.vertical, y.orientation, y.bitmap.coverage));
    EXPECT_EQ(std::tie(x.colour.r, x.colour.g, x.colour.b),
              std::tie(y.colour.r, y.colour.g, y.colour.b));
  }
  ASSERT_EQ(a.dropped.size(), b.dropped.size());
  for (std::size_t i = 0; i < a.dropped.size(); ++i) {
    EXPECT_EQ(a.dropped[i].word, b.dropped[i].word);
  }
  // Scale and trial count must match as well, so each run's search takes the same number of
  // attempts.
  EXPECT_EQ(a.scale, b.scale);
  EXPECT_EQ(a.trials, b.trials);
}

// Masks rendered ahead on a thread of their own, or each as the search needs it, and the
// glyphs of an earlier picture kept or not: the same layout, run after run.
TEST_F(LayoutTest, LaysOutAlikeOnOneThreadOrTwoAndRunAfterRun) {
  for (const char* name : {"chinese.txt", "english.txt"}) {
    SCOPED_TRACE(name);
    const auto words = words::count_words(corpus(name));
    LayoutSettings alone = settings;
    // The first layout renders masks as the search needs them; the second uses the fixture's
    // settings unchanged.
    alone.render_ahead = false;
    const Layout first = lay_out(words, rasteriser, alone, {});
    expect_same_layouts(first, lay_out(words, rasteriser, settings, {}));
    // Drops glyphs kept from the earlier runs, so the third layout renders everything anew and
    // must still match.
    rasteriser.clear_cache();
    expect_same_layouts(first, lay_out(words, rasteriser, settings, {}));
  }
}

TEST_F(LayoutTest, MeetsTheInterruptionPointOftenAndLetsItsErrorThrough) {
  const auto words = words::count_words(corpus("english.txt"));
  long calls = 0;
  // Counts the interruption calls of one full run, which must exceed the number of words.
  lay_out(words, rasteriser, settings, [&calls] { ++calls; });
  EXPECT_GT(calls, static_cast<long>(words.size()));
  struct Stop {};
  // Stops at the first call, a third of the way through and the second-to-last call; the Stop must
  // come out of lay_out unchanged.
  for (const long at : {1L, calls / 3, calls - 1}) {
    SCOPED_TRACE(at);
    long seen = 0;
    EXPECT_THROW(lay_out(words, rasteriser, settings,
                         [&] {
                           // seen counts from 1, so at 1 throws on the very first call.
                           if (++seen == at) throw Stop{};
                         }),
                 Stop);
  }
}

}  // namespace
}  // namespace talvenor::wordcloud
