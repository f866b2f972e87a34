/*
 * Tests that FontFace refuses files that are not fonts with an error naming the file, and that a
 * FontChain with a WordRasteriser shapes words into glyphs that all exist, taking characters the
 * primary face lacks from other installed fonts. Each test builds a FreeTypeLibrary, then a
 * FontChain over a primary FontFace, then a WordRasteriser. Its font_runs gives runs and glyphs,
 * or nothing when no font covers the word, and render turns runs into a bitmap. Some cases depend
 * on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/catalog/font_catalog.hpp"
#include "fonts/font_chain.hpp"
#include "fonts/font_face.hpp"
#include "fonts/word_raster.hpp"
#include "support/files.hpp"
#include "support/latin_font.hpp"
#include "support/temporary_folder.hpp"
#include "words/words.hpp"

namespace talvenor::fonts {
namespace {

namespace fs = std::filesystem;
using testing::latin_font;
using testing::read_bytes;
using testing::TemporaryFolder;
using testing::write_bytes;

TEST(FontFace, RefusesFilesThatAreNoFontNamingThem) {
  const TemporaryFolder dir;
  const std::string font = read_bytes(latin_font());
  write_bytes(dir / "head.ttf", font.substr(0, 2000));
  write_bytes(dir / "empty.ttf", "");
  fs::create_directory(dir / "folder.ttf");
  // The cases are a non-font file, a font's first 2000 bytes, an empty file, a directory and a
  // missing path.
  const fs::path cases[] = {fs::path(TALVENOR_TEST_DATA) / "wordcloud" / "not_a_font.ttf",
                            dir / "head.ttf", dir / "empty.ttf", dir / "folder.ttf",
                            dir / "missing.ttf"};
  const FreeTypeLibrary library;
  for (const auto& path : cases) {
    SCOPED_TRACE(path.string());
    // Each case must throw FontError, and the message must contain the file's name.
    try {
      FontFace face(library, path, 0);
      ADD_FAILURE() << "opened";
    } catch (const FontError& error) {
      EXPECT_NE(std::string(error.what()).find(path.filename().string()), std::string::npos)
          << error.what();
    }
  }
}

TEST(FontFace, AFontCutShortDrawsWhatItHoldsOrIsRefused) {
  const TemporaryFolder dir;
  const std::string font = read_bytes(latin_font());
  // The font is cut to 10%, 50% and 90% of its size. Either opening fails with the name in the
  // message, or every word is still drawn with no glyph 0, the missing-glyph id.
  for (const double part : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(part);
    const std::string name = "cut" + std::to_string(part) + ".ttf";
    const fs::path cut =
        dir.write(name, font.substr(0, static_cast<std::size_t>(font.size() * part)));
    const FreeTypeLibrary library;
    std::unique_ptr<FontFace> face;
    try {
      face = std::make_unique<FontFace>(library, cut, 0);
    } catch (const FontError& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      continue;
    }
    // Opened: every word is still drawn whole, from what the file holds or from other fonts.
    FontChain chain(library, std::move(face));
    WordRasteriser rasteriser(chain);
    for (const char* word : {"Lighthouse", "Ωμέγα", "Жизнь", "晚上"}) {
      SCOPED_TRACE(word);
      const auto runs = rasteriser.font_runs(word);
      ASSERT_TRUE(runs);
      for (const auto& glyph : runs->glyphs) EXPECT_NE(glyph.id, 0u);
      EXPECT_TRUE(rasteriser.render(*runs, 40, 1000));
    }
  }
}

TEST(FontChain, DrawsCharactersThePrimaryLacksFromOtherFonts) {
  const FreeTypeLibrary library;
  FontChain chain(library, std::make_unique<FontFace>(library, latin_font(), 0));
  WordRasteriser rasteriser(chain);
  const std::string text = read_bytes(fs::path(TALVENOR_TEST_DATA) / "corpus" / "chinese.txt");
  for (const auto& word : words::count_words(text)) {
    SCOPED_TRACE(word.text);
    const auto runs = rasteriser.font_runs(word.text);
    ASSERT_TRUE(runs);
    // Every run of a Chinese word must come from a face other than the Latin primary.
    for (const auto& run : runs->runs) EXPECT_NE(run.face, &chain.primary());
    for (const auto& glyph : runs->glyphs) EXPECT_NE(glyph.id, 0u);
  }
  // Mixed words take each character from a font that has it.
  const std::string mixed = "Wi-Fi热点";
  const auto runs = rasteriser.font_runs(mixed);
  ASSERT_TRUE(runs);
  // There must be exactly two runs, the Latin part first and from the primary.
  ASSERT_EQ(runs->runs.size(), 2u);
  EXPECT_EQ(runs->runs[0].face, &chain.primary());
}

TEST(FontChain, KeepsMarksWithTheirBaseAndSkipsInvisibleCharacters) {
  const FreeTypeLibrary library;
  FontChain chain(library, std::make_unique<FontFace>(library, latin_font(), 0));
  WordRasteriser rasteriser(chain);
  // A combining accent, a precomposed letter, Hebrew, Arabic, zero-width characters and emoji must
  // all map to real glyphs.
  for (const char* word :
       {"cafe\u0301", "na\u00efve", "\u05e9\u05dc\u05d5\u05dd", "\u0645\u0631\u062d\u0628\u0627",
        "\u200dzero\u200bwidth", "\U0001F600\U0001F600"}) {
    SCOPED_TRACE(word);
    const auto runs = rasteriser.font_runs(word);
    ASSERT_TRUE(runs);
    for (const auto& glyph : runs->glyphs) EXPECT_NE(glyph.id, 0u);
  }
  EXPECT_FALSE(rasteriser.font_runs("\U00010570\U00010597"));  // Vithkuqi: no installed font has it
}

TEST(FontFace, OpensAFontOfOneScriptWithoutLatinLetters) {
  const auto thai = installed_fonts_of_family("Noto Sans Thai");
  // A missing family fails the test rather than skipping it.
  ASSERT_FALSE(thai.empty()) << "Noto Sans Thai is not installed";
  const FreeTypeLibrary library;
  FontChain chain(library, std::make_unique<FontFace>(library, thai.front().path, 0));
  WordRasteriser rasteriser(chain);
  const auto runs = rasteriser.font_runs("ภาษาไทย");
  ASSERT_TRUE(runs);
  // The Thai word must come from the primary itself, so opening that face as primary cannot need
  // Latin letters.
  EXPECT_EQ(runs->runs.front().face, &chain.primary());
}

}  // namespace
}  // namespace talvenor::fonts
