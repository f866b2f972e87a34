#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/catalog/font_catalog.hpp"
#include "fonts/font_chain.hpp"
#include "fonts/font_face.hpp"
#include "fonts/word_raster.hpp"
#include "support/files.hpp"
#include "support/temporary_folder.hpp"

namespace talvenor::fonts {
namespace {

namespace fs = std::filesystem;

fs::path font_of(std::string_view family) {
  const auto found = installed_fonts_of_family(family);
  if (found.empty()) throw std::runtime_error(std::string(family) + " is not installed");
  return found.front().path;
}

// A rasteriser whose first face is `path`, other installed fonts standing in for it.
struct Setter {
  explicit Setter(const fs::path& path)
      : chain(library, std::make_unique<FontFace>(library, path, 0)), rasteriser(chain) {}

  std::optional<FontRuns> upright(const std::string& word) {
    const auto runs = rasteriser.font_runs(word);
    if (!runs) throw std::runtime_error("no face draws " + word);
    return rasteriser.upright_runs(word, *runs);
  }

  FreeTypeLibrary library;
  FontChain chain;
  WordRasteriser rasteriser;
};

// The bitmap's stretches of rows with ink, from the top, as [first, last] rows.
std::vector<std::pair<int, int>> ink_bands(const WordBitmap& bitmap) {
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < bitmap.height; ++y) {
    bool inked = false;
    for (int x = 0; x < bitmap.width && !inked; ++x) {
      inked = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x] != 0;
    }
    if (!inked) continue;
    if (!bands.empty() && bands.back().second == y - 1) {
      bands.back().second = y;
    } else {
      bands.emplace_back(y, y);
    }
  }
  return bands;
}

TEST(UprightWord, StandsItsCharactersOneUnderTheNextInReadingOrder) {
  constexpr int pixels = 64;
  // 一 is one thin stroke, 口 a box nearly an em tall: the order shows in the bands of ink.
  for (const char* family : {"AR PL UKai CN", "WenQuanYi Micro Hei", "DejaVu Sans"}) {
    SCOPED_TRACE(family);
    Setter setter(font_of(family));
    for (const bool stroke_first : {true, false}) {
      const auto runs = setter.upright(stroke_first ? "一口" : "口一");
      ASSERT_TRUE(runs);
      const auto bitmap = setter.rasteriser.render(*runs, pixels, 1000);
      ASSERT_TRUE(bitmap);
      EXPECT_LT(bitmap->width, 1.2 * pixels);
      EXPECT_GT(bitmap->height, 1.3 * pixels);
      const auto bands = ink_bands(*bitmap);
      ASSERT_GE(bands.size(), 2u);
      const auto& stroke = stroke_first ? bands.front() : bands.back();
      const auto& box = stroke_first ? bands.back() : bands.front();
      EXPECT_LT(stroke.second - stroke.first, 0.3 * pixels);
      EXPECT_GT(box.second - box.first, 0.5 * pixels);
    }
  }
}

// ー, 「 and 」 stand in a column only in a vertical form: the font's, or else the horizontal
// glyph turned; never the horizontal glyph upright.
TEST(UprightWord, TakesVerticalFormsOrTurnsTheCharactersThatNeedThem) {
  for (const char* family : {"AR PL UKai CN", "WenQuanYi Micro Hei"}) {
    SCOPED_TRACE(family);
    Setter setter(font_of(family));
    const std::string word = "「データ」";
    const auto horizontal = setter.rasteriser.font_runs(word);
    const auto upright = setter.upright(word);
    ASSERT_TRUE(upright);
    ASSERT_EQ(upright->glyphs.size(), 5u);
    for (const std::size_t i : {0u, 2u, 4u}) {
      SCOPED_TRACE(i);
      const auto& glyph = upright->glyphs[i];
      EXPECT_TRUE(glyph.sideways || glyph.id != horizontal->glyphs[i].id);
    }
    EXPECT_FALSE(upright->glyphs[1].sideways);  // デ stands as it is
    // Turned or in its vertical form, the long vowel mark runs down the column.
    const auto mark = setter.upright("ー");
    const auto bitmap = setter.rasteriser.render(*mark, 64, 1000);
    ASSERT_TRUE(bitmap);
    EXPECT_GT(bitmap->height, 2 * bitmap->width);
  }
  // WenQuanYi Micro Hei has vertical corner brackets.
  Setter setter(font_of("WenQuanYi Micro Hei"));
  const auto upright = setter.upright("「データ」");
  EXPECT_FALSE(upright->glyphs.front().sideways);
  EXPECT_FALSE(upright->glyphs.back().sideways);
}

TEST(UprightWord, StacksOnOneEmAdvancesWhereTheFontHasNoVerticalMetrics) {
  const FreeTypeLibrary library;
  ASSERT_FALSE(FT_HAS_VERTICAL(FontFace(library, font_of("DejaVu Sans"), 0).ft_face()));
  Setter setter(font_of("DejaVu Sans"));
  const auto runs = setter.upright("§©®");  // characters that stand upright in vertical text
  ASSERT_TRUE(runs);
  EXPECT_DOUBLE_EQ(runs->advance, 3.0);
  ASSERT_EQ(runs->glyphs.size(), 3u);
  for (std::size_t i = 1; i < runs->glyphs.size(); ++i) {
    EXPECT_DOUBLE_EQ(runs->glyphs[i - 1].y - runs->glyphs[i].y, 1.0);
  }
  // Each glyph's advance is centred on the column.
  const auto bitmap = setter.rasteriser.render(*runs, 60, 1000);
  ASSERT_TRUE(bitmap);
  EXPECT_NEAR(bitmap->height, 3 * 60, 0.3 * 60);
}

// Words with a sideways run of more than two characters, or with nothing upright, turn whole;
// one or two sideways characters are turned inside the column.
TEST(UprightWord, OnlyWordsOfCharactersThatStandUprightAreSetInAColumn) {
  Setter setter(font_of("AR PL UKai CN"));
  const struct {
    const char* word;
    bool upright;
    int sideways;
  } cases[] = {
      {"杜甫", true, 0},     {"マニュアルページ", true, 1},
      {"한국어", true, 0},   {"２０２０年", true, 0},
      {"T恤", true, 1},      {"3D打印", true, 2},
      {"Vim設定", false, 0}, {"COVID19病毒", false, 0},
      {"file", false, 0},    {"F1", false, 0},
      {"Ωμέγα", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const auto runs = setter.upright(c.word);
    ASSERT_EQ(runs.has_value(), c.upright);
    if (!runs) continue;
    int sideways = 0;
    for (const auto& glyph : runs->glyphs) sideways += glyph.sideways ? 1 : 0;
    EXPECT_EQ(sideways, c.sideways);
    EXPECT_TRUE(setter.rasteriser.render(*runs, 30, 1000));
  }
}

// The font with `damage`, repeated, written over its tables `tag` (of every face of a
// collection) from byte `at` on.
std::string damaged(std::string font, const char* tag, const std::string& damage,
                    std::size_t at = 0) {
  const auto u32 = [&font](std::size_t i) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(font[i]) << 24 | static_cast<unsigned char>(font[i + 1]) << 16 |
        static_cast<unsigned char>(font[i + 2]) << 8 | static_cast<unsigned char>(font[i + 3]));
  };
  const bool collection = font.compare(0, 4, "ttcf") == 0;
  const std::uint32_t faces = collection ? u32(8) : 1;
  for (std::uint32_t face = 0; face < faces; ++face) {
    const std::size_t start = collection ? u32(12 + 4 * face) : 0;
    const std::size_t tables = static_cast<unsigned char>(font[start + 4]) << 8 |
                               static_cast<unsigned char>(font[start + 5]);
    for (std::size_t t = 0; t < tables; ++t) {
      const std::size_t record = start + 12 + 16 * t;
      if (font.compare(record, 4, tag) != 0) continue;
      const std::size_t offset = u32(record + 8), length = u32(record + 12);
      for (std::size_t i = at; i < length; ++i) font[offset + i] = damage[(i - at) % damage.size()];
    }
  }
  return font;
}

// Advances that cannot be right are not followed; a header that lists no metrics leaves
// shaping's own default, the font's line height.
TEST(UprightWord, DamagedVerticalTablesFallBackToOneEmAdvances) {
  const testing::TemporaryFolder dir;
  const std::string font = testing::read_bytes(font_of("AR PL UKai CN"));
  const struct {
    const char* name;
    std::string bytes;
    double longest_advance;
  } cases[] = {
      {"vmtx_garbage.ttc", damaged(font, "vmtx", std::string(4, '\xFF')), 2.0},
      {"vmtx_zero.ttc", damaged(font, "vmtx", std::string(4, '\0')), 2.0},
      {"vhea_many_metrics.ttc", damaged(font, "vhea", "\xFF\xFF", 34), 2.0},
      {"vhea_no_metrics.ttc", damaged(font, "vhea", std::string(2, '\0'), 34), 2.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Setter setter(dir.write(c.name, c.bytes));
    const auto runs = setter.upright("杜甫");
    ASSERT_TRUE(runs);
    EXPECT_GE(runs->advance, 2.0);
    EXPECT_LE(runs->advance, c.longest_advance);
    const auto bitmap = setter.rasteriser.render(*runs, 50, 1000);
    ASSERT_TRUE(bitmap);
    EXPECT_NEAR(bitmap->height, 100, 20);
    EXPECT_LT(bitmap->width, 60);
  }
}

}  // namespace
}  // namespace talvenor::fonts
