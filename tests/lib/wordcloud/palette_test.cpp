#include "wordcloud/palette.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "wordcloud/palette_choice.hpp"

namespace talvenor::wordcloud {
namespace {

// A word of `size` pixels whose ink box is w x h at (x, y).
LaidOutWord word_at(int x, int y, int w, int h, int size) {
  LaidOutWord word;
  word.x = x;
  word.y = y;
  word.size = size;
  word.bitmap.width = w;
  word.bitmap.height = h;
  return word;
}

TEST(Palette, MeasuresContrastAndOklabDistanceAsTheirDefinitionsDo) {
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
  EXPECT_NEAR(oklab_distance(to_oklab({0, 0, 0}), to_oklab({255, 255, 255})), 1.0, 1e-3);
  const Rgb teal{30, 150, 170};
  const Rgb back = from_oklab(to_oklab(teal));
  EXPECT_EQ(back.r, teal.r);
  EXPECT_EQ(back.g, teal.g);
  EXPECT_EQ(back.b, teal.b);
  // The ramp runs from dark to light, every colour of it readable on the background.
  EXPECT_LT(contrast_ratio(palette_entry(0), background_colour),
            contrast_ratio(palette_entry(palette_entries - 1), background_colour));
  for (int i = 0; i < palette_entries; ++i) {
    EXPECT_GE(contrast_ratio(palette_entry(i), background_colour), 3.0) << i;
  }
}

// A crowded grid of words of many sizes, touching their neighbours: each stands out from the
// background as its size needs, and no two near each other look alike.
TEST(Palette, ColoursSmallWordsBrightEnoughAndNeighboursApart) {
  std::vector<LaidOutWord> words;
  for (int row = 0; row < 14; ++row) {
    for (int column = 0; column < 10; ++column) {
      const int size = 10 + 7 * ((row * 3 + column) % 8);
      words.push_back(word_at(column * 60, row * 50, 56, 46, size));
    }
  }
  colour_words(words, 42);
  int close_pairs = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_GE(contrast_ratio(words[i].colour, background_colour), words[i].size < 24 ? 4.5 : 3.0)
        << i;
    for (std::size_t j = 0; j < i; ++j) {
      if (!near_each_other(words[i], words[j])) continue;
      ++close_pairs;
      EXPECT_GE(oklab_distance(to_oklab(words[i].colour), to_oklab(words[j].colour)), 0.1)
          << i << " and " << j;
    }
  }
  EXPECT_GT(close_pairs, 300);
}

TEST(Palette, GivesTheSameColoursForTheSameSeedAndOthersForAnother) {
  std::vector<LaidOutWord> words = {word_at(0, 0, 100, 40, 40), word_at(300, 400, 100, 40, 40)};
  std::vector<LaidOutWord> again = words;
  colour_words(words, 7);
  colour_words(again, 7);
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(words[i].colour.r, again[i].colour.r);
    EXPECT_EQ(words[i].colour.g, again[i].colour.g);
    EXPECT_EQ(words[i].colour.b, again[i].colour.b);
  }
  std::vector<LaidOutWord> other = words;
  colour_words(other, 8);
  EXPECT_FALSE(other[0].colour.r == words[0].colour.r && other[0].colour.g == words[0].colour.g &&
               other[1].colour.r == words[1].colour.r && other[1].colour.g == words[1].colour.g);
}

}  // namespace
}  // namespace talvenor::wordcloud
