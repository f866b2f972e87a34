#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_chain.hpp"
#include "fonts/word_raster.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor::wordcloud {

// The opened fonts of one cloud: a FreeType library of its own, the chosen face and its
// stand-ins, the rasteriser. FreeType faces serve one thread at a time, so a cloud has its
// fonts to itself while it lives.
struct WordCloud::Fonts {
  std::filesystem::path named;        // the font asked for, as found from the working directory
  std::vector<std::string> problems;  // why fonts found before the one used were passed over
  fonts::FreeTypeLibrary library;
  fonts::FontChain chain;
  fonts::WordRasteriser rasteriser{chain};

  explicit Fonts(std::string_view font_file);
};

// The fonts of clouds that have ended, kept for the process: a later cloud asking for the
// same font takes them over, so it pays no font lookup, no opening of faces and no reading of
// font data already read. Clouds at work at the same time each get fonts of their own.
std::unique_ptr<WordCloud::Fonts> take_fonts(std::string_view font_file);
// Keeps `fonts` for a later cloud.
void keep_fonts(std::unique_ptr<WordCloud::Fonts> fonts);

}  // namespace talvenor::wordcloud
